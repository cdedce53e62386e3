// Keeping the editor's caret and selection in step with the view around each
// editing command, and turning key text and input-method text into typing.
#include "gui/editing/view_editing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

#include "core/app/settings.h"
#include "core/editing/editing_state.h"
#include "core/editing/text_helpers.h"
#include "core/editing/view_sync.h"
#include "gui/app/qt_text.h"
#include "gui/editing/paragraph_prompts.h"
#include "gui/editing/step_dialog.h"
#include "gui/search/escape_watch.h"

namespace tirn::gui {

using commands::CommandId;

namespace {

editing::EditorSettings settingsFor(const Document& doc, const AppSettings& settings) {
    return editing::EditorSettings::from(settings, doc.settings().ansiCodePage == 932);
}

editing::EditorHooks guiHooks(QWidget* owner, AppSettings& settings, const Document& doc) {
    editing::EditorHooks h;
    h.paragraphPrompts = paragraphPrompts(owner, settings, doc);
    h.beep = [] { QApplication::beep(); };
    // While a control code is awaited the status bar says so with the command's prompt.
    h.controlPrompt = [owner](bool shown) {
        auto* frame = qobject_cast<QMainWindow*>(owner->window());
        if (!frame) return;
        // The first line of InputCtrl's prompt text.
        const QString prompt = qstr(commands::commandNumber(CommandId::InputCtrl)).section('\n', 0, 0);
        if (shown) frame->statusBar()->showMessage(prompt);
        else frame->statusBar()->clearMessage();
    };
    return h;
}
}  // namespace

ViewEditing::ViewEditing(view::EditView& view, QWidget* owner, AppSettings& settings)
    : view_(view), owner_(owner), settings_(settings),
      editor_(view.document(), settingsFor(view.document(), settings), guiHooks(owner, settings, view.document())) {
    editing::loadInsertMode(editing::editingShared(), settings_);
    // After a save with UndoReset and after a reload the document's history starts
    // afresh, at a text that matches the file.
    DocumentEnvironment& env = view.document().environment();
    if (!env.clearUndo) env.clearUndo = [](Document& doc) { doc.undoHistory.markSaved(true); };
    editor_.hooks().interrupted = [this] {
        if (!stopWatch_) stopWatch_ = std::make_unique<EscapeWatch>();
        return stopWatch_->stopRequested();
    };
}

ViewEditing::~ViewEditing() = default;

void ViewEditing::takeFromView() { given_ = editing::takeFromView(editor_, view_, settings_.AutoSplit != 0); }

void ViewEditing::giveToView() {
    stopWatch_.reset();  // the command is over: input goes through again
    editing::giveToView(editor_, view_, given_);
}

commands::CommandState ViewEditing::commandState(CommandId id) const {
    commands::CommandState st;
    if (id == CommandId::StepDo) st.enabled = !view_.document().readOnly();
    else st.enabled = editor_.commandEnabled(id, view_.selection().active);
    if (id == CommandId::ModeInsert) st.checked = editing::editingShared().insertMode;
    if (id == CommandId::ModeAutoSplit) st.checked = settings_.AutoSplit != 0;
    return st;
}

bool ViewEditing::handles(CommandId id) { return id == CommandId::StepDo || editing::Editor::isEditCommand(id); }

bool ViewEditing::runCommand(CommandId id) {
    if (id == CommandId::StepDo) return stepDialog();
    if (!handles(id)) return false;
    takeFromView();
    editor_.runCommand(id);
    giveToView();
    if (id == CommandId::ModeInsert) editing::storeInsertMode(editing::editingShared(), settings_);
    if (id == CommandId::ModeAutoSplit) settings_.AutoSplit = editor_.settings().autoFormat ? 1 : 0;
    return true;
}

std::string ViewEditing::selectionText() {
    takeFromView();
    return editor_.selectionText();
}

bool ViewEditing::dropText(UndoPos at, std::string_view bytes, const editing::HeldForm& form, bool moveSelection,
                           size_t* leftOut) {
    takeFromView();
    if (!moveSelection) editor_.selection().active = false;
    const bool done = editor_.dropText(at, bytes, form, moveSelection, leftOut);
    giveToView();
    return done;
}

bool ViewEditing::deleteSelection() {
    takeFromView();
    const bool done = editor_.deleteSelection();
    giveToView();
    return done;
}

bool ViewEditing::stepDialog() {
    if (view_.document().readOnly()) return true;
    const UndoHistory& history = view_.document().undoHistory;
    int& remembered = editing::editingShared().stepCount;
    StepDialog dialog(remembered, history.canUndo(), history.canRedo(), owner_);
    const int choice = dialog.exec();
    remembered = dialog.steps();
    if (choice == StepDialog::Closed) return true;
    takeFromView();
    if (choice == StepDialog::UndoSteps) editor_.stepUndo(remembered);
    else editor_.stepRedo(remembered);
    giveToView();
    if (onChanged) onChanged();
    // Open again for the next batch, as the user is stepping through the history.
    QTimer::singleShot(0, owner_, [this] { runCommand(CommandId::StepDo); });
    return true;
}

bool ViewEditing::typeKey(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) {
        // Ctrl with a letter types only while a control code is awaited.
        if (!editor_.controlInputPending()) return false;
    }
    takeFromView();
    bool used = false;
    const ushort first = text.at(0).unicode();
    if (text.size() == 1 && first < 128) {
        // Keyboard repeats arrive as separate events: each is a step of its own.
        used = editor_.typeCharacter(first, 1);
    } else {
        used = editor_.inputText(text.toUtf8().toStdString());
    }
    giveToView();
    return used;
}

bool ViewEditing::inputMethod(const QInputMethodEvent& event) {
    if (event.commitString().isEmpty()) return false;
    takeFromView();
    const bool used = editor_.inputText(event.commitString().toUtf8().toStdString());
    giveToView();
    return used;
}

}  // namespace tirn::gui
