// The folder list, the mount-point list and the typed-folder field that the
// folder chooser and the find-in-files dialog share. Every step changes the
// process's current folder at once and is recorded in the folder history.
#pragma once

#include <QWidget>

#include "core/search/folder_chooser.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace tirn::gui {

// The history every folder chooser of the running program shares.
search::FolderHistory& folderHistory();

class FolderPanel : public QWidget {
    Q_OBJECT
public:
    // `typed` is the field for typed folders (the panel makes one when null).
    explicit FolderPanel(QWidget* parent = nullptr, QLineEdit* typed = nullptr);

    QListWidget* list() const { return list_; }
    QComboBox* mounts() const { return mounts_; }
    QLineEdit* typed() const { return typed_; }

    // Fills the lists again for the current folder.
    void refill();
    // The chooser's OK rules: true when the dialog may close.
    bool acceptRules();
    void back();
    void forward();
    // After a change made elsewhere (favourite folders): refill and record.
    void changed();

private:
    bool enter(const std::string& folder);
    bool enterSelected();
    void chooseMount(int index);

    QListWidget* list_;
    QComboBox* mounts_;
    QLineEdit* typed_;
    std::vector<search::FolderEntry> entries_;
    std::vector<std::string> mountList_;
};

}  // namespace tirn::gui
