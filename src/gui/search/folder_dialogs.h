// The folder chooser ("Change Directory") and the favourite folders dialog
// ("Favorite Folders"). Both work on the process's current folder.
#pragma once

#include <QDialog>
#include <array>
#include <string>

#include "core/search/folder_chooser.h"

class QListWidget;
class QPushButton;

namespace tirn::gui {

class FolderPanel;

// The favourite slots and the two fixed folders the dialog offers.
struct FavouriteFolders {
    std::array<std::string, search::kFavouriteSlots>& folders;
    std::string dataFolder;
    std::string backupFolder;
};

class FolderChooserDialog : public QDialog {
    Q_OBJECT
public:
    FolderChooserDialog(FavouriteFolders favourites, QWidget* parent = nullptr);
    void accept() override;

private:
    FavouriteFolders favourites_;
    FolderPanel* panel_;
};

class FavouriteFoldersDialog : public QDialog {
    Q_OBJECT
public:
    FavouriteFoldersDialog(FavouriteFolders favourites, QWidget* parent = nullptr);
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(int selectRow);
    int selectedSlot() const;
    void updateButtons();
    void storeCurrent();
    void registerSlot();
    void deleteSlot();

    FavouriteFolders favourites_;
    QListWidget* list_;
    QPushButton* current_;
    QPushButton* register_;
    QPushButton* delete_;
};

}  // namespace tirn::gui
