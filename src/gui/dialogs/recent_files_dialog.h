// "Recently Used 100": the file history as a sortable list; the chosen files
// are opened through the editor's openFile.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/app/userdata/recent_list.h"

class QLabel;
class QTreeWidget;

namespace tirn {
struct AppContext;
}

namespace tirn::gui {

class RecentFilesDialog : public QDialog {
    Q_OBJECT
public:
    // The sort column and column widths are kept in `context`'s settings.
    RecentFilesDialog(const std::vector<userdata::FileHistoryEntry>& history, AppContext& context,
                      QWidget* parent = nullptr);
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
    AppContext& context_;
};

// Shows the dialog over the context's file history and opens each chosen file with `open`.
void runRecentFilesDialog(QWidget* parent, AppContext& context, const std::function<bool(const std::string&)>& open);

}  // namespace tirn::gui
