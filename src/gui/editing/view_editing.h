// The editing commands for one edit widget: an editor on the view's document
// that takes the view's caret and selection before each command and gives
// the caret back after it; typed keys and input-method text come here too.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/commands/command_target.h"
#include "core/editing/editor.h"
#include "core/view/edit_view.h"

class QKeyEvent;
class QInputMethodEvent;
class QWidget;

namespace tirn {
struct AppSettings;
}

namespace tirn::gui {

class EscapeWatch;

class ViewEditing {
public:
    // `owner` is the widget the editing belongs to (it outlives posted work).
    ViewEditing(view::EditView& view, QWidget* owner, AppSettings& settings);
    ~ViewEditing();

    // Runs an editing command by id; false when the id is not one.
    bool runCommand(commands::CommandId id);
    // Whether runCommand takes `id`.
    static bool handles(commands::CommandId id);
    // A key press the command table left alone: its text is typed. False when
    // it carried no text to type.
    bool typeKey(const QKeyEvent& event);
    // The input method's committed text.
    bool inputMethod(const QInputMethodEvent& event);

    editing::Editor& editor() { return editor_; }
    // A script works through the editor: the view's caret and selection are
    // taken first, and the view follows the editor afterwards.
    editing::Editor& editorInStep() {
        takeFromView();
        return editor_;
    }
    void editorDone() { giveToView(); }
    // InputCtrl is waiting: the next key is a character, not a command.
    bool controlInputPending() const { return editor_.controlInputPending(); }
    // Undo and Redo need something to walk; text commands need a writable view;
    // ModeInsert shows the mode as its check.
    commands::CommandState commandState(commands::CommandId id) const;
    // Dragging text: the selection's text in the document's form, a drop at a
    // text position (with `moveSelection` this view's selection goes in the
    // same undo step), and the source's selection taken away after a move.
    std::string selectionText();
    editing::HeldForm heldForm() const { return editor_.heldForm(); }
    bool dropText(UndoPos at, std::string_view bytes, const editing::HeldForm& form, bool moveSelection,
                  size_t* leftOut = nullptr);
    bool deleteSelection();
    // Called after a change made outside a command the widget ran (the step dialog).
    std::function<void()> onChanged;

private:
    bool stepDialog();
    void takeFromView();
    void giveToView();

    view::EditView& view_;
    QWidget* owner_;
    AppSettings& settings_;
    editing::Editor editor_;
    editing::EditSelection given_;  // the selection handed to the editor before the command
    // Made when a long command first asks whether to stop (after its dialog
    // closed) and dropped when the editor hands back to the view: while it
    // lives, Escape or Ctrl+Break stops the command and other input is dropped.
    std::unique_ptr<EscapeWatch> stopWatch_;
};

}  // namespace tirn::gui
