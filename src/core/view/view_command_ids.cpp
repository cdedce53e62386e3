// The table of view commands.
#include "core/view/view_command_ids.h"

#include "core/view/edit_view.h"

namespace tirn::view {
namespace {

// The command ids and names are the editor's published interface (key files,
// macros, scripts); "up" and "down" of the roll commands name the text's motion.
const ViewCommand kCommands[] = {
    {CmdCsrUp, "CsrUp", &EditView::csrUp},
    {CmdCsrLeft, "CsrLeft", &EditView::csrLeft},
    {CmdCsrRight, "CsrRight", &EditView::csrRight},
    {CmdCsrDown, "CsrDown", &EditView::csrDown},
    {CmdWordLeft, "WordLeft", &EditView::wordLeft},
    {CmdWordRight, "WordRight", &EditView::wordRight},
    {CmdBegLine, "BegLine", &EditView::begLine},
    {CmdEndLine, "EndLine", &EditView::endLine},
    {CmdLeftSide, "LeftSide", &EditView::leftSide},
    {CmdRightSide, "RightSide", &EditView::rightSide},
    {CmdSelectBegin, "SelectBegin", &EditView::selectBegin},
    {CmdBoxBegin, "BoxBegin", &EditView::boxBegin},
    {CmdSelectEnd, "SelectEnd", &EditView::selectEnd},
    {CmdSelectAll, "SelectAll", &EditView::selectAll},
    {CmdRollUp, "RollUp", &EditView::rollUp},
    {CmdRollDown, "RollDown", &EditView::rollDown},
    {CmdSRollUp, "SRollUp", &EditView::fastRollUp},
    {CmdSRollDown, "SRollDown", &EditView::fastRollDown},
    {CmdPageDown, "PageDown", &EditView::pageDown},
    {CmdPageUp, "PageUp", &EditView::pageUp},
    {CmdNormalRlDn, "NormalRlDn", &EditView::normalRollDown},
    {CmdNormalRlUp, "NormalRlUp", &EditView::normalRollUp},
    {CmdHalfPageUp, "HalfPageUp", &EditView::halfPageUp},
    {CmdHalfPageDown, "HalfPageDown", &EditView::halfPageDown},
    {CmdRollLeft, "RollLeft", &EditView::rollLeft},
    {CmdRollRight, "RollRight", &EditView::rollRight},
    {CmdMakeMid, "MakeMid", &EditView::centreCaretRow},
};

}  // namespace

// The table is searched in order and the first entry with that id is returned; an unknown id gives
// null.
const ViewCommand* findViewCommand(int id) {
    for (const ViewCommand& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

// Names must match exactly, including case.
const ViewCommand* findViewCommand(std::string_view name) {
    for (const ViewCommand& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

bool EditView::isViewCommand(int id) { return findViewCommand(id) != nullptr; }

// An unknown id returns false before revalidate is tried. A failed revalidate also returns false
// without running the command. Otherwise the result is the command method's own return value,
// called on this view through the member pointer.
bool EditView::runCommand(int id) {
    const ViewCommand* c = findViewCommand(id);
    if (!c) return false;
    if (!revalidate()) return false;
    return (this->*(c->run))();
}

}  // namespace tirn::view
