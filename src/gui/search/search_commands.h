// The frame's search and navigation commands that need windows: JumpLine's
// dialog, TagJump and BackToTag, find in files with its output document, and
// the favourite folders.
#pragma once

#include <QObject>
#include <functional>
#include <string>

#include "core/commands/command_id.h"
#include "core/search/tag_return.h"

namespace tirn {
struct AppContext;
}

namespace tirn::gui {

class DocumentWindow;
class EditWidget;
class MainWindow;

class SearchCommands : public QObject {
    Q_OBJECT
public:
    // `openFile` opens a file (or brings its window to the front) as the editor's open does.
    SearchCommands(MainWindow& window, AppContext& context, std::function<bool(const std::string&)> openFile,
                   std::string dataFolder);
    // Installs the handler on the window.
    void install();
    bool run(commands::CommandId id);
    // Whether run takes `id`.
    static bool handles(commands::CommandId id);

private:
    struct Command;
    static const Command* find(commands::CommandId id);
    EditWidget* activeEditWidget() const;
    DocumentWindow* activeDocumentWindow() const;
    DocumentWindow* windowOfPath(const std::string& path) const;
    bool jumpLine();
    bool tagJump();
    bool backToTag();
    bool findInFiles();
    bool openFolder();

    MainWindow& window_;
    AppContext& context_;
    std::function<bool(const std::string&)> openFile_;
    std::string dataFolder_;
    search::TagReturnStack tagReturns_;
};

}  // namespace tirn::gui
