// "Recently Used 100": the file history as a sortable list; the chosen files
// are opened through the editor's openFile.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/app/userdata/recent_list.h"

class QLabel;
class QTreeWidget;

namespace tirn::gui {

class RecentFilesDialog : public QDialog {
    Q_OBJECT
public:
    explicit RecentFilesDialog(const std::vector<userdata::FileHistoryEntry>& history, QWidget* parent = nullptr);
    // The paths of the selected rows in list order (after OK or a double click).
    std::vector<std::string> chosenPaths() const;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void fill();
    void sortBy(int column);
    int dpi() const;

    std::vector<userdata::RecentRow> rows_;
    int sortColumn_ = 2;
    QTreeWidget* list_;
    QLabel* sortLabel_;
    QStringList columnNames_;
    bool widthsSet_ = false;
};

// Shows the dialog and opens each chosen file with `open`.
void runRecentFilesDialog(QWidget* parent, const std::vector<userdata::FileHistoryEntry>& history,
                          const std::function<bool(const std::string&)>& open);

}  // namespace tirn::gui
