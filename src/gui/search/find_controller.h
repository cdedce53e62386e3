// The find and replace commands of one edit widget: the dialogs (or the
// parameters a script left), the core commands with the window's hooks, the
// Escape filter while they run, and the "Replace?" question.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/command_id.h"
#include "core/search/find_commands.h"

namespace tirn {
struct AppContext;
}

namespace tirn::gui {

class EditWidget;
class StopFilter;

class FindController {
public:
    FindController(EditWidget& widget, view::EditView& view, editing::Editor& editor, AppContext& context);
    ~FindController();

    static bool handles(commands::CommandId id);
    bool run(commands::CommandId id);
    // A find or replace handed on from another window ("in all windows").
    bool continueSearch(search::Continuation next);
    // The find string in the document's memory form (WordPaste).
    std::string findStringInForm() const;

private:
    search::FindCommands commandsFor();
    QString initialPattern() const;
    bool find(bool forward);
    bool replace(bool again);
    void reportToMacro(commands::CommandId id, std::vector<std::string> texts);

    EditWidget& widget_;
    view::EditView& view_;
    editing::Editor& editor_;
    AppContext& context_;
    StopFilter* stop_ = nullptr;  // while a command runs
};

}  // namespace tirn::gui
