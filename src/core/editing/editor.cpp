// The editor of one view: construction, caret, shared helpers and the table
// that maps command ids to the commands.
#include "core/editing/editor.h"

#include <algorithm>

#include "core/editing/editing_state.h"
#include "core/editing/editor_words.h"

namespace tirn::editing {

Editor::Editor(Document& doc, EditorSettings settings, EditorHooks hooks)
    : doc_(doc), ops_(doc), settings_(std::move(settings)), hooks_(std::move(hooks)) {
    caret_ = ops_.start();
    history().setLimitKb(settings_.undoLimitKb);
    doc_.lines().addObserver(this);
}

Editor::~Editor() { doc_.lines().removeObserver(this); }

void Editor::lineUnlinking(const Line& line) {
    // Only the block is forgotten: an edit that removes the caret line itself
    // puts the caret on the line that takes its number.
    if (caret_.line == &line) caret_.line = nullptr;
}

void Editor::allLinesReplaced() { caret_ = {}; }

void Editor::setCaret(Line* line, size_t lineNo, size_t offset, int padColumns) {
    if (!line) {
        setCaret({lineNo, offset}, padColumns);
        return;
    }
    caret_ = {line, lineNo, std::min(offset, line->content().size())};
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    pad_ = padColumns > 0 ? padColumns : 0;
}

void Editor::setCaret(UndoPos pos, int padColumns) {
    caret_ = ops_.seek(caret_.line ? caret_ : ops_.start(), pos);
    caret_.offset = snapToBoundary(caretLine(), caret_.offset);
    pad_ = padColumns > 0 ? padColumns : 0;
}

size_t Editor::snapToBoundary(std::string_view text, size_t offset) const {
    while (offset > 0 && !isCharBoundary(text, offset, ops_.form())) --offset;
    return offset;
}

void Editor::moveTo(UndoPos pos) {
    caret_ = ops_.seek(caret_, pos);
    pad_ = 0;
}

void Editor::report(int id) const {
    if (hooks_.recordCommand) hooks_.recordCommand(id);
}

void Editor::rewrap() const {
    if (hooks_.rewrap) hooks_.rewrap();
}

void Editor::beep() const {
    if (hooks_.beep) hooks_.beep();
}

bool Editor::modeInsert() {
    report(CmdModeInsert);
    editingShared().insertMode = !editingShared().insertMode;
    return true;
}

bool Editor::inputCtrl() {
    if (!writable()) return false;
    report(CmdInputCtrl);
    controlInput_ = true;
    if (hooks_.controlPrompt) hooks_.controlPrompt(true);
    return true;
}

namespace {
struct EditCommand {
    int id;
    bool (Editor::*run)();
};

// Command ids are the editor's published interface (key files, macros, scripts).
const EditCommand kCommands[] = {
    {CmdModeInsert, &Editor::modeInsert},   {CmdBackSpace, &Editor::backSpace},
    {CmdDeleteChar, &Editor::deleteChar},   {CmdInputCtrl, &Editor::inputCtrl},
    {CmdInsertTab, &Editor::insertTab},     {CmdChangeCase, &Editor::changeCase},
    {CmdChgCaseOne, &Editor::chgCaseOne},   {CmdDeleteAfter, &Editor::deleteAfter},
    {CmdDeleteTop, &Editor::deleteTop},     {CmdWordBS, &Editor::wordBS},
    {CmdWordDel, &Editor::wordDel},         {CmdRepeatOne, &Editor::repeatOne},
    {CmdWordPaste, &Editor::wordPaste},     {CmdTimeStamp, &Editor::timeStamp},
    {CmdSplitLine, &Editor::splitLine},     {CmdDeleteLine, &Editor::deleteLine},
    {CmdInsertAft, &Editor::insertAft},     {CmdInsertBef, &Editor::insertBef},
    {CmdDupLine, &Editor::dupLine},         {CmdMarkLine, &Editor::markLine},
    {CmdPopLine, &Editor::popLine},         {CmdUndo, &Editor::undo},
    {CmdRedo, &Editor::redo},               {CmdRepeat, &Editor::repeat},
};

const EditCommand* findCommand(int id) {
    for (const EditCommand& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}
}  // namespace

bool Editor::isEditCommand(int id) { return findCommand(id) != nullptr; }

bool Editor::runCommand(int id) {
    const EditCommand* c = findCommand(id);
    return c && (this->*(c->run))();
}

bool Editor::commandEnabled(int id) const {
    switch (id) {
    case CmdUndo: return writable() && history().canUndo();
    case CmdRedo: return writable() && history().canRedo();
    case CmdModeInsert:
    case CmdMarkLine: return true;
    default: return !isEditCommand(id) || writable();
    }
}

}  // namespace tirn::editing
