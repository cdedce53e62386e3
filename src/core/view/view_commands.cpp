// The view commands of the command table, each mapped to the EditView method
// that carries it out.
#include "core/view/edit_view.h"

#include "core/commands/method_commands.h"

namespace tirn::view {
namespace {

using ViewCommand = commands::MethodCommand<EditView>;

// "Up" and "down" of the roll commands name the text's motion.
const ViewCommand kCommands[] = {
    {CommandId::CsrUp, &EditView::csrUp},
    {CommandId::CsrLeft, &EditView::csrLeft},
    {CommandId::CsrRight, &EditView::csrRight},
    {CommandId::CsrDown, &EditView::csrDown},
    {CommandId::WordLeft, &EditView::wordLeft},
    {CommandId::WordRight, &EditView::wordRight},
    {CommandId::BegLine, &EditView::begLine},
    {CommandId::EndLine, &EditView::endLine},
    {CommandId::LeftSide, &EditView::leftSide},
    {CommandId::RightSide, &EditView::rightSide},
    {CommandId::SelectBegin, &EditView::selectBegin},
    {CommandId::BoxBegin, &EditView::boxBegin},
    {CommandId::SelectEnd, &EditView::selectEnd},
    {CommandId::SelectAll, &EditView::selectAll},
    {CommandId::RollUp, &EditView::rollUp},
    {CommandId::RollDown, &EditView::rollDown},
    {CommandId::SRollUp, &EditView::fastRollUp},
    {CommandId::SRollDown, &EditView::fastRollDown},
    {CommandId::PageDown, &EditView::pageDown},
    {CommandId::PageUp, &EditView::pageUp},
    {CommandId::NormalRlDn, &EditView::normalRollDown},
    {CommandId::NormalRlUp, &EditView::normalRollUp},
    {CommandId::HalfPageUp, &EditView::halfPageUp},
    {CommandId::HalfPageDown, &EditView::halfPageDown},
    {CommandId::RollLeft, &EditView::rollLeft},
    {CommandId::RollRight, &EditView::rollRight},
    {CommandId::MakeMid, &EditView::centreCaretRow},
    {CommandId::PrevPos, &EditView::previousPosition},
    {CommandId::NextMark, &EditView::nextMark},
    {CommandId::PrevMark, &EditView::prevMark},
    {CommandId::NextChanged, &EditView::nextChanged},
    {CommandId::PrevChanged, &EditView::prevChanged},
    {CommandId::OtherParen, &EditView::otherParen},
    {CommandId::TextTop, &EditView::textTop},
    {CommandId::TextBot, &EditView::textBottom},
    {CommandId::ScreenTop, &EditView::screenTop},
    {CommandId::ScreenBot, &EditView::screenBottom},
    {CommandId::MakeTop, &EditView::makeTop},
    {CommandId::MakeBot, &EditView::makeBottom},
    {CommandId::MarkCaption, &EditView::markCaptionLines},
    {CommandId::MarkOff, &EditView::clearMarks},
};

// The lookup runs over this file's table, which maps each command id to an EditView method.
const ViewCommand* findViewCommand(CommandId id) { return commands::findMethodCommand(kCommands, id); }

}  // namespace

// Ids reported as view commands here are the ones runCommand will look up and carry out.
bool EditView::isViewCommand(CommandId id) { return findViewCommand(id) != nullptr; }

// The order is lookup, then revalidate, then the call. A command missing from the table, or a view
// that fails to revalidate, gives false. Otherwise the result is the method's own.
bool EditView::runCommand(CommandId id) {
    const ViewCommand* c = findViewCommand(id);
    if (!c) return false;
    if (!revalidate()) return false;
    return (this->*(c->run))();
}

}  // namespace tirn::view
