// Where document windows go in the main window's document area: a new window
// at the next cascade place, the Cascade command, and windows kept inside.
#pragma once

class QMdiArea;
class QMdiSubWindow;

namespace tirn::gui {

// Sizes and places a window just added to `area` (before the area has a size,
// it is placed again by keepDocumentWindowsInside once the area is shown).
void placeNewDocumentWindow(QMdiArea* area, QMdiSubWindow* sub);
// The Cascade command: every window one title bar apart, all large and inside.
void cascadeDocumentWindows(QMdiArea* area);
// Moves and shrinks windows that reach outside the area (not maximised ones).
void keepDocumentWindowsInside(QMdiArea* area);

}  // namespace tirn::gui
