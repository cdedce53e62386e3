// Key-macro commands on the main window, over the application's key macro.
#include "gui/script/macro_commands.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QStatusBar>

#include "core/app/string_table.h"
#include "core/frame/app_context.h"
#include "core/script/script_runner.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"

namespace tirn::gui {
namespace {

using commands::CommandId;

// Both strings come from the string table by id through qstr, so the pane's text and tooltip
// follow the table's language.
constexpr int kStrRecordingPane = 95072;    // "REC"
constexpr int kStrRecordingTip = 95073;     // "Key macro recording"
constexpr const char* kScriptFilter = "Tirn Script (*.tns)";

}  // namespace

// Order matters here: the router must know the recorder before any command runs, and the pane must
// exist before execute can call showRecording.
MacroCommands::MacroCommands(MainWindow& window, AppContext& context, script::ScriptRunner& runner, int codePage)
    : window_(window), context_(context), runner_(runner), codePage_(codePage) {
    // The router now hands each command it runs to the key-macro recorder, which is what lets
    // RecordKey capture them.
    window_.router().setRecorder(&context_.keyMacros.recorder());
    indicator_ = new QLabel(qstr(kStrRecordingPane));
    indicator_->setObjectName("MacroRecordingPane");
    indicator_->setToolTip(qstr(kStrRecordingTip));
    indicator_->setStyleSheet("QLabel { color: red; font-weight: bold; }");
    // The pane starts hidden; only showRecording, called after RecordKey, makes it visible.
    indicator_->hide();
    // As a permanent widget the label is reparented to the status bar, which owns and deletes it.
    window_.statusBar()->addPermanentWidget(indicator_);
    // The second lambda is the filter: only these four ids are routed to execute.
    window_.addCommandHandler([this](CommandId id) { return execute(id); }, [](CommandId id) {
        return id == CommandId::RecordKey || id == CommandId::PlayKey || id == CommandId::SaveMacro ||
               id == CommandId::LoadMacro;
    });
    // Any id KeyMacros has a state for is answered here; returning false lets other state handlers
    // answer the rest.
    window_.addStateHandler([this](CommandId id, commands::CommandState& st) {
        const std::optional<commands::CommandState> macro = context_.keyMacros.stateOf(id);
        if (!macro) return false;
        st = *macro;
        return true;
    });
}

bool MacroCommands::execute(CommandId id) {
    commands::KeyMacros& macros = context_.keyMacros;
    switch (id) {
    case CommandId::RecordKey:
        macros.toggleRecording();
        // Visibility is read back from the macro state rather than assumed, so the pane matches
        // whichever way the toggle went.
        showRecording();
        return true;
    case CommandId::PlayKey: macros.play(runner_); return true;
    // The dialog is passed as a callback, so KeyMacros decides whether a file name is asked at
    // all.
    case CommandId::SaveMacro: macros.save(window_.host(), [this] { return askFile(true); }); return true;
    case CommandId::LoadMacro:
        // Loading also needs the runner's script folders and the code page given at construction.
        macros.load(window_.host(), [this] { return askFile(false); }, runner_.folders(), codePage_);
        return true;
    default: return false;
    }
}

void MacroCommands::showRecording() {
    indicator_->setVisible(context_.keyMacros.state() == commands::MacroState::Recording);
}

// The save dialog confirms replacing a file; the open dialog takes only files that exist.
std::optional<std::string> MacroCommands::askFile(bool save) {
    QFileDialog dialog(&window_, QString(), QDir::currentPath(), kScriptFilter);
    // A typed name without an extension gets one: "keys" becomes "keys.tns".
    dialog.setDefaultSuffix("tns");
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Cancel, or an accepted dialog with no selection, both give nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return spath(dialog.selectedFiles().first());
}

}  // namespace tirn::gui
