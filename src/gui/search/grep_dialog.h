// "Find From File": the pattern, the file masks, the start folder (the shared
// folder list, which changes the current folder at once) and the options.
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/search/grep_options.h"

class QCheckBox;
class QComboBox;

namespace tirn::gui {

class FolderPanel;

struct GrepDialogValues {
    std::string pattern;                 // UTF-8
    std::string masks = "*.*";
    search::GrepOptions options;
    std::vector<std::string> patternHistory;   // newest first
    std::vector<std::string> maskChoices;      // "*.*" and the file types' patterns
    std::vector<std::string> folderHistory;    // "folder/mask", newest first
    std::string documentFolder;                // for "&Current Folder"
};

class GrepDialog : public QDialog {
    Q_OBJECT
public:
    GrepDialog(const GrepDialogValues& values, QWidget* parent = nullptr);
    void accept() override;
    // The values chosen; the start folder is the current folder.
    GrepDialogValues values() const;
    // "&Save Options" was pressed: the option letters to keep.
    bool optionsSaved() const { return optionsSaved_; }

private:
    search::GrepOptions chosenOptions() const;

    GrepDialogValues values_;
    QComboBox* pattern_;
    QComboBox* masks_;
    QComboBox* input_;
    FolderPanel* panel_;
    QCheckBox* word_;
    QCheckBox* top_;
    QCheckBox* ignoreCase_;
    QCheckBox* ignoreMbcs_;
    QCheckBox* regex_;
    QCheckBox* subfolders_;
    QCheckBox* fullPath_;
    bool optionsSaved_ = false;
};

}  // namespace tirn::gui
