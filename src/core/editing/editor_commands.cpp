// The editing commands of the command table, each mapped to the Editor method
// that carries it out, and their enabled state for menus.
#include "core/editing/editor.h"

#include <algorithm>

#include "core/commands/method_commands.h"

namespace tirn::editing {

namespace {
using EditCommand = commands::MethodCommand<Editor>;

// Each command id maps to an Editor member taking no arguments and returning bool. findCommand
// searches only this table, so an id missing here is not an edit command to isEditCommand or
// runCommand.
const EditCommand kCommands[] = {
    {CommandId::ModeInsert, &Editor::toggleInsertMode},
    {CommandId::BackSpace, &Editor::backSpace},
    {CommandId::DeleteChar, &Editor::deleteCharacter},
    {CommandId::InputCtrl, &Editor::beginControlCodeInput},
    {CommandId::InsertTab, &Editor::insertTab},
    {CommandId::ChangeCase, &Editor::changeCase},
    {CommandId::ChgCaseOne, &Editor::changeCaseOfOneCharacter},
    {CommandId::DeleteAfter, &Editor::deleteToLineEnd},
    {CommandId::DeleteTop, &Editor::deleteToLineStart},
    {CommandId::WordBS, &Editor::deleteWordBefore},
    {CommandId::WordDel, &Editor::deleteWordAfter},
    {CommandId::RepeatOne, &Editor::repeatCharacterAtCaret},
    {CommandId::WordPaste, &Editor::insertFindString},
    {CommandId::TimeStamp, &Editor::insertTimeStamp},
    {CommandId::SplitLine, &Editor::splitLine},
    {CommandId::DeleteLine, &Editor::deleteLine},
    {CommandId::InsertAft, &Editor::insertLineAfter},
    {CommandId::InsertBef, &Editor::insertLineBefore},
    {CommandId::DupLine, &Editor::duplicateLine},
    {CommandId::MarkLine, &Editor::toggleLineMarks},
    {CommandId::PopLine, &Editor::restoreDeletedLine},
    {CommandId::Undo, &Editor::undo},
    {CommandId::Redo, &Editor::redo},
    {CommandId::Repeat, &Editor::repeat},
    {CommandId::ModeAutoSplit, &Editor::toggleAutoFormat},
    {CommandId::ReFormat, &Editor::reFormat},
    {CommandId::DeFormat, &Editor::deFormat},
    {CommandId::EditLeft, &Editor::alignLeft},
    {CommandId::EditRight, &Editor::alignRight},
    {CommandId::EditCenter, &Editor::alignCenter},
    {CommandId::Indent, &Editor::indentLines},
    {CommandId::BackInd, &Editor::unindentLines},
    {CommandId::AddString, &Editor::addString},
    {CommandId::EditSort, &Editor::sortLines},
    {CommandId::EditConvert, &Editor::convertText},
    {CommandId::EditCopy, &Editor::copy},
    {CommandId::EditCut, &Editor::cut},
    {CommandId::EditCopyAppend, &Editor::copyAppend},
    {CommandId::EditCutAppend, &Editor::cutAppend},
    {CommandId::EditPaste, &Editor::paste},
    {CommandId::BoxPaste, &Editor::boxPaste},
    {CommandId::CopyToFile, &Editor::copyToFile},
    {CommandId::AppendFile, &Editor::appendToFile},
    {CommandId::PasteFromFile, &Editor::pasteFromFile},
};

// Commands that act on the selection and are greyed without one; the copies
// work in a read-only view too.
constexpr CommandId kSelectionCommands[] = {CommandId::EditCopy, CommandId::EditCopyAppend,
                                            CommandId::CopyToFile, CommandId::AppendFile};
// Cuts also change the text, so they need a writable document as well as a selection.
constexpr CommandId kSelectionChanges[] = {CommandId::EditCut, CommandId::EditCutAppend};

// This is a linear search over a small array, written for any array through std::begin and
// std::end.
bool listed(const auto& ids, CommandId id) { return std::find(std::begin(ids), std::end(ids), id) != std::end(ids); }

const EditCommand* findCommand(CommandId id) { return commands::findMethodCommand(kCommands, id); }
}  // namespace

bool Editor::isEditCommand(CommandId id) { return findCommand(id) != nullptr; }

// An unknown id gives false. Otherwise the member is called on this through its pointer-to-member,
// and its own result is returned; writability and reporting are checked inside each method.
bool Editor::runCommand(CommandId id) {
    const EditCommand* c = findCommand(id);
    return c && (this->*(c->run))();
}

// selectionActive comes from the caller, not from selection_. The selection lists are tested
// first, so the copy commands are enabled even in a read-only view whenever a selection exists.
bool Editor::commandEnabled(CommandId id, bool selectionActive) const {
    if (listed(kSelectionCommands, id)) return selectionActive;
    if (listed(kSelectionChanges, id)) return selectionActive && writable();
    switch (id) {
    case CommandId::EditPaste: return canPaste();
    case CommandId::BoxPaste: return canBoxPaste();
    // Undo and redo need both a writable document and an entry in the history to act on.
    case CommandId::Undo: return writable() && history().canUndo();
    case CommandId::Redo: return writable() && history().canRedo();
    // Insert and auto-split modes and bookmark toggling stay enabled even in a read-only view.
    case CommandId::ModeInsert:
    case CommandId::ModeAutoSplit:
    case CommandId::MarkLine: return true;
    // An id outside kCommands is always enabled here. Every other listed edit command needs a
    // writable document.
    default: return !isEditCommand(id) || writable();
    }
}

}  // namespace tirn::editing
