// The script library (JukeBox): ten pages of 26 script slots shown as
// buttons, and what a button does: run the script, open its source, or
// register another script and comment in the slot.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "core/app/userdata/data_file.h"
#include "core/script/prepare_script.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tirn::gui {

class ScriptLibraryDialog : public QDialog {
    Q_OBJECT
public:
    enum class Action { Run, Edit, Register };
    using Library = std::array<userdata::LibraryEntry, userdata::kLibraryEntries>;

    ScriptLibraryDialog(Library& library, script::ScriptFolders folders, QWidget* parent = nullptr);

    // Set when the dialog closed on a slot to run or to edit: the script name
    // to run, or the source path to open.
    Action action() const { return action_; }
    const std::string& chosen() const { return chosen_; }
    int page() const;
    void setPage(int page);
    void setAction(Action a);
    // What a click on the slot does (tests press it without the mouse).
    void pressSlot(int slotOnPage);

private:
    void showPage();
    bool registerSlot(userdata::LibraryEntry& entry);

    Library& library_;
    script::ScriptFolders folders_;
    QComboBox* page_;
    QRadioButton* run_;
    QRadioButton* edit_;
    QRadioButton* register_;
    std::array<QPushButton*, 26> slots_{};
    Action action_ = Action::Run;
    std::string chosen_;
};

// The registration dialog of one slot: script name and comment, with a
// reference button that picks a ".TNS" from the script folder.
class RegisterScriptDialog : public QDialog {
    Q_OBJECT
public:
    RegisterScriptDialog(const userdata::LibraryEntry& entry, const std::string& scriptFolder, QWidget* parent = nullptr);
    userdata::LibraryEntry entry() const;

private:
    QLineEdit* name_;
    QLineEdit* comment_;
};

}  // namespace tirn::gui
