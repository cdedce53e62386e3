// Opening a file into a document window with the document's own open and the
// file history's caret, code and auto-format column.
#include "gui/frame/document_opener.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "core/app/settings.h"
#include "core/app/startup/open_files.h"
#include "core/app/userdata/user_data.h"
#include "core/document/document.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_paths.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

namespace {

// The range the settings allow `AutoSplitCol`.
constexpr int kAutoSplitColMin = 8, kAutoSplitColMax = 256;

DocumentWindow* bringOpenOneToFront(MainWindow& window, const std::string& path, const startup::StartOptions& switches) {
    for (DocumentWindow* w : documentWindowsOf(&window)) {
        if (w->document().path() != path) continue;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) window.mdiArea()->setActiveSubWindow(sub);
        if (switches.jump) w->view().goTo(size_t(switches.jumpLine), size_t(switches.jumpColumn));
        return w;
    }
    return nullptr;
}

void applyPlan(DocumentWindow& w, const startup::OpenPlan& plan) {
    // The view wraps at the auto-format column it had when the file was closed;
    // a record from outside the settings' range leaves the configured one.
    if (plan.autoFormatColumn && *plan.autoFormatColumn >= kAutoSplitColMin &&
        *plan.autoFormatColumn <= kAutoSplitColMax && *plan.autoFormatColumn != w.view().options().autoSplitCol) {
        view::ViewOptions options = w.view().options();
        options.autoSplitCol = *plan.autoFormatColumn;
        w.view().setOptions(options);
    }
    if (plan.caret) {
        w.view().goTo(size_t(plan.caret->first), size_t(plan.caret->second));
        // Back where the user left off, with that line in the middle of the window.
        if (plan.centreCaretLine && w.editWidget()) w.editWidget()->centreCaretRow();
    }
}

}  // namespace

DocumentWindow* openFileInWindow(MainWindow& window, const std::string& path, const OpenFileRequest& request) {
    if (DocumentWindow* open = bringOpenOneToFront(window, path, request.switches)) return open;
    AppContext& context = window.context();
    auto& history = context.userData.history;
    startup::StartOptions switches = request.switches;
    switches.openCode = request.code;
    startup::OpenPlan plan =
        startup::planOpenFile(switches, CodeChoice::Default, history.files.fileHistoryLookup(path), false);
    // Remember off: the history keeps its caret, but the file opens at its top (a /J still jumps).
    if (!context.settings.Remember && !switches.jump) plan.caret.reset();
    auto doc = std::make_unique<Document>(context.documents);
    doc->initialise();
    if (!doc->openDocument(path, plan.codeChoice)) return nullptr;
    // A code chosen for reading is kept: ReOpen reads with it and the file
    // history remembers it for the next opening.
    if (plan.codeChoice >= CodeChoice::Ansi) doc->codeChoice = plan.codeChoice;
    if (switches.openAsHtml || !switches.typeExtension.empty()) {
        doc->typeExtension = switches.openAsHtml ? ".html"
                                                 : (switches.typeExtension[0] == '.' ? "" : ".") + switches.typeExtension;
        doc->applyFileType();
    }
    if (startup::readOnlyWhenOpened(request.readOnly, path)) doc->setReadOnly(true);
    DocumentWindow* w = addDocumentWindow(window, std::move(doc));
    applyPlan(*w, plan);
    history.recentFolders.push(currentFolder());
    return w;
}

}  // namespace tirn::gui
