// Handing a find or replace that ran out of matches on to the next document
// window of the frame ("in all windows").
#pragma once

namespace tirn::search {
struct FindShared;
enum class Continuation;
}  // namespace tirn::search

namespace tirn::gui {

class EditWidget;

// Activates the document window after the one of `from` in window order (the
// one before it for a backward find; for replace the next writable one) and
// posts the continuation to its edit widget, when that window shows another
// document than the start document. False when the round is over: the next
// window shows the start document (it is activated again), or there is none.
bool handSearchOn(EditWidget& from, search::FindShared& shared, search::Continuation next);

}  // namespace tirn::gui
