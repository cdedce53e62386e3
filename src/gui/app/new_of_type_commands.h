// New documents of a file type: the type menu (NewFileType), the type
// commands behind it, the chooser and template questions, and the document
// made from a template, untitled and numbered after it.
#pragma once

#include <functional>
#include <string>

#include "core/commands/command_id.h"

namespace tirn {
struct AppContext;
}
namespace tirn::startup {
class UntitledCounter;
}

namespace tirn::gui {

class MainWindow;

class NewOfTypeCommands {
public:
    // `plainNew` is the plain new-document command given the pending extension.
    NewOfTypeCommands(MainWindow& window, AppContext& context, startup::UntitledCounter& untitled,
                      std::string dataFolder, std::function<void(const std::string& pending)> plainNew);

    // NewFileType and the type commands 146..159; false for any other id.
    bool execute(commands::CommandId id);
    static bool handles(commands::CommandId id);
    // A document of the type a type command stands for (146..159).
    void newOfType(int itemId);

private:
    void showTypeMenu();
    bool openTemplate(const std::string& templatePath, const std::string& pending);

    MainWindow& window_;
    AppContext& context_;
    startup::UntitledCounter& untitled_;
    std::string dataFolder_;
    std::function<void(const std::string&)> plainNew_;
};

}  // namespace tirn::gui
