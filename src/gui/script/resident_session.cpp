// The script runner of the main window: start-up, events and script menus.
#include "gui/script/resident_session.h"

#include <QApplication>
#include <algorithm>
#include <QCursor>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <strings.h>

#include "core/app/string_table.h"
#include "core/document/document.h"
#include "core/frame/app_context.h"
#include "core/script/file_names.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"
#include "gui/app/startup_script.h"
#include "gui/frame/main_window.h"
#include "gui/script/script_library_dialog.h"
#include "gui/view/document_window.h"

namespace tirn::gui {
namespace {

using commands::CommandId;

constexpr int kStrNoScriptOnEditor = 47;   // "No script is on the editor"
constexpr int kStrAppTitle = 90001;

// Compile errors open the source at the failing line before the message.
class ScriptErrorHost : public QtHost {
public:
    // `openAtLine` may be empty, in which case errors only show the message box.
    ScriptErrorHost(QWidget* parent, std::function<void(const std::string&, int)> openAtLine)
        : QtHost(parent), openAtLine_(std::move(openAtLine)) {}
    void showScriptError(std::string_view path, int line, std::string_view text) override {
        // A line of 0 or less means no position is known, so only the message is shown.
        if (line > 0 && openAtLine_) openAtLine_(std::string(path), line);
        messageBox(text, "Tirn Script", MbOk | MbIconExclamation);
    }

private:
    std::function<void(const std::string&, int)> openAtLine_;
};

bool isScriptSource(const std::string& path) {
    const std::string ext = script::extensionOf(path);
    // strcasecmp ignores case, so ".tns" and ".TNS" extensions both count as script sources.
    return ::strcasecmp(ext.c_str(), ".TNS") == 0;
}

}  // namespace

QPoint scriptPopupPosition() {
    QWidget* focus = QApplication::focusWidget();
    // The caret is used only when an edit view has focus and the right button is not held; a
    // right-click popup belongs at the pointer.
    if (focus && !(QApplication::mouseButtons() & Qt::RightButton) && focus->inherits("tirn::gui::EditWidget")) {
        const QRect caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // The popup opens at the caret's bottom-left, just below the current line; an invalid
        // caret rectangle falls through to the pointer.
        if (caret.isValid()) return focus->mapToGlobal(caret.bottomLeft());
    }
    return QCursor::pos();
}

int chooseFromPopup(QWidget* parent, const std::vector<std::string>& items) {
    QMenu menu(parent);
    // Each action carries its index, so the text can be anything and the position in `items` is
    // what comes back.
    for (size_t i = 0; i < items.size(); ++i) menu.addAction(toQ(items[i]))->setData(int(i));
    QAction* picked = menu.exec(scriptPopupPosition());
    // Escaping or clicking away gives a null action, hence -1.
    return picked ? picked->data().toInt() : -1;
}

// Members initialise in declaration order: ownHost_ is made first, only when no host is given,
// then host_ binds to it or to the given host, and runner_ is built on host_.
ResidentSession::ResidentSession(MainWindow& window, AppContext& context, script::ScriptFolders folders,
                                 int codePage, std::function<void(const std::string& path, int line)> openAtLine,
                                 Host* host)
    : window_(window), context_(context),
      ownHost_(host ? nullptr : std::make_unique<ScriptErrorHost>(&window, openAtLine)),
      host_(host ? *host : *ownHost_),
      runner_(std::make_unique<script::ScriptRunner>(host_, context.scripts, std::move(folders), codePage)),
      openAtLine_(std::move(openAtLine)) {
    // Publishing the runner lets residentEventAllows and notifyResidents reach it; the destructor
    // withdraws it.
    context_.scriptRunner = runner_.get();
    // The filter claims every add-in command plus TsrMenu, RunScript and JukeBox; execute handles
    // exactly these.
    window_.addCommandHandler([this](CommandId id) { return execute(id); }, [](CommandId id) {
        return commands::kAddinCommands.contains(id) || id == CommandId::TsrMenu || id == CommandId::RunScript ||
               id == CommandId::JukeBox;
    });
    window_.addStateHandler([this](CommandId id, commands::CommandState& st) { return state(id, st); });
    // Closing and tick events are only told to resident scripts; nothing they return is used.
    window_.addClosingHandler([this] { notifyScripts(script::kEventMainClosing); });
    window_.addTickHandler([this] { notifyScripts(script::kEventTick); });
    // Document events: opening (1) and saving (4) may be cancelled or sent
    // to another path; the rest are told.
    context_.documents.runEvent = [this](int event, Document&, std::string& path) {
        // With no resident script, every document event goes ahead untouched.
        if (!runner_->hasResidents()) return true;
        // The first parameter goes in as 1 and the current path as the string, for every document
        // event.
        const script::EventParameters out = runner_->notifyResidentScripts(event, {1, 0, path});
        // Only before-open and before-save look at what the scripts returned; other events always
        // go ahead.
        if (event != script::kEventBeforeOpen && event != script::kEventBeforeSave) return true;
        if (out.a == 0) return false;
        // An empty returned string keeps the path; a non-empty one replaces it, e.g. a script
        // redirecting a save to another file.
        if (!out.strA.empty()) path = out.strA;
        return true;
    };
}

ResidentSession::~ResidentSession() {
    // runEvent captures this, so it must be cleared before the session dies; scriptRunner is
    // cleared only if it still names this session's runner.
    context_.documents.runEvent = nullptr;
    if (context_.scriptRunner == runner_.get()) context_.scriptRunner = nullptr;
}

void ResidentSession::notifyScripts(int event) {
    if (runner_->hasResidents()) runner_->notifyResidentScripts(event);
}

void ResidentSession::startScripts(const std::string& commandLineScript) {
    // TsrScript runs first, then resident slots in slot order, then the command-line script
    // through runScriptFileOnce.
    if (!context_.settings.TsrScript.empty()) runner_->runScriptFile(context_.settings.TsrScript);
    for (const userdata::AddInScript& slot : context_.userData.data.scripts)
        if (slot.resident && !slot.name.empty()) runner_->runScriptFile(slot.name);
    if (!commandLineScript.empty()) runScriptFileOnce(commandLineScript, *runner_);
}

void ResidentSession::markResidentSlots() {
    // Every slot is rewritten, so a slot whose script stopped being resident is marked false.
    for (userdata::AddInScript& slot : context_.userData.data.scripts) slot.resident = runner_->addinResident(slot.name);
}

bool ResidentSession::execute(CommandId id) {
    if (commands::kAddinCommands.contains(id)) {
        // indexOf maps the command to its slot; an empty slot runs nothing but the command still
        // counts as handled.
        const userdata::AddInScript& slot = context_.userData.data.scripts[size_t(commands::kAddinCommands.indexOf(id))];
        if (!slot.name.empty()) runner_->runAddin(slot.name);
        return true;
    }
    switch (id) {
    case CommandId::TsrMenu:
        runner_->tsrMenu([this](const std::vector<std::string>& items) { return chooseFromPopup(&window_, items); });
        return true;
    case CommandId::RunScript: runScriptOnEditor(); return true;
    case CommandId::JukeBox: showLibrary(); return true;
    default: return false;
    }
}

bool ResidentSession::state(CommandId id, commands::CommandState& st) const {
    if (commands::kAddinCommands.contains(id)) {
        const userdata::AddInScript& slot = context_.userData.data.scripts[size_t(commands::kAddinCommands.indexOf(id))];
        // All script commands are disabled while a script is running; an add-in item is checked
        // while its script stays resident.
        st.enabled = !slot.name.empty() && !runner_->running();
        st.checked = runner_->addinResident(slot.name);
        return true;
    }
    if (id == CommandId::TsrMenu || id == CommandId::RunScript || id == CommandId::JukeBox) {
        st.enabled = !runner_->running();
        return true;
    }
    return false;
}

void ResidentSession::showLibrary() {
    ScriptLibraryDialog dialog(context_.userData.data.library, runner_->folders(), &window_);
    // The page is restored before showing and saved after, even when the dialog is closed without
    // a choice.
    dialog.setPage(libraryPage_);
    const bool chosen = dialog.exec() == QDialog::Accepted;
    libraryPage_ = dialog.page();
    if (!chosen) return;
    if (dialog.action() == ScriptLibraryDialog::Action::Run) runner_->runScriptFile(dialog.chosen());
    else if (openAtLine_) openAtLine_(dialog.chosen(), 0);
}

// RunScript: the script sources open in the editor, saved first when
// changed; one runs at once, several are offered in a popup.
void ResidentSession::runScriptOnEditor() {
    std::vector<Document*> sources;
    for (QMdiSubWindow* sub : window_.mdiArea()->subWindowList()) {
        auto* w = qobject_cast<DocumentWindow*>(sub->widget());
        if (!w || !isScriptSource(w->document().path())) continue;
        Document& doc = w->document();
        // Two windows on the same document yield one entry, compared by document address.
        if (std::find(sources.begin(), sources.end(), &doc) != sources.end()) continue;
        // A changed source is saved before it is offered, so running reads the text shown in the
        // editor.
        if (doc.modified()) doc.save();
        sources.push_back(&doc);
    }
    if (sources.empty()) {
        host_.messageBox(str(kStrNoScriptOnEditor), str(kStrAppTitle), MbOk | MbIconInformation);
        return;
    }
    int pick = 0;
    if (sources.size() > 1) {
        std::vector<std::string> items;
        for (size_t i = 0; i < sources.size(); ++i)
            items.push_back("&" + std::to_string((i + 1) % 10) + ": " + sources[i]->path());
        pick = chooseFromPopup(&window_, items);
    }
    // A dismissed popup returns -1 and nothing runs; with one source, pick stays 0 and it runs at
    // once.
    if (pick >= 0) runner_->runScriptFile(sources[size_t(pick)]->path());
}

}  // namespace tirn::gui
