// The next document window for "in all windows", in the frame's window order
// (the order the windows were opened in).
#include "gui/search/window_continuation.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <algorithm>

#include "core/search/find_commands.h"
#include "core/search/find_shared.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {
namespace {

QMdiSubWindow* subWindowOf(QWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
    return nullptr;
}

// The window's edit widget: the focused pane of a split window, else its first.
EditWidget* editWidgetOf(QMdiSubWindow* window) {
    if (!window || !window->widget()) return nullptr;
    if (auto* focused = qobject_cast<EditWidget*>(window->widget()->focusWidget())) return focused;
    return window->widget()->findChild<EditWidget*>();
}

const void* documentOf(EditWidget* edit) { return edit ? &edit->view().document() : nullptr; }

void activate(QMdiArea* area, QMdiSubWindow* window, EditWidget* edit) {
    if (window->isMinimized()) window->showNormal();
    area->setActiveSubWindow(window);
    edit->setFocus();
}

}  // namespace

bool handSearchOn(EditWidget& from, search::FindShared& shared, search::Continuation next) {
    QMdiSubWindow* here = subWindowOf(&from);
    QMdiArea* area = here ? here->mdiArea() : nullptr;
    if (!area) return false;
    const QList<QMdiSubWindow*> windows = area->subWindowList(QMdiArea::CreationOrder);
    const qsizetype count = windows.size(), at = windows.indexOf(here);
    if (count < 2 || at < 0) return false;
    // A start document no window shows any more (closed meanwhile): the round
    // starts here instead, so that it ends.
    if (std::none_of(windows.begin(), windows.end(),
                     [&](QMdiSubWindow* w) { return documentOf(editWidgetOf(w)) == shared.startDocument; }))
        shared.startDocument = documentOf(&from);
    const bool backward = next == search::Continuation::FindBackward;
    for (qsizetype step = 1; step < count; ++step) {
        QMdiSubWindow* window = windows[(at + (backward ? count - step : step)) % count];
        EditWidget* edit = editWidgetOf(window);
        if (!edit) continue;
        if (documentOf(edit) == shared.startDocument) {
            // Every window has been searched: back to the one the search began in.
            if (next != search::Continuation::Replace && window != here) activate(area, window, edit);
            return false;
        }
        if (next == search::Continuation::Replace && edit->view().document().readOnly()) continue;
        // Posted: the command that hands on ends first; then the window is
        // activated and continues (what follows its activation, such as the
        // bookmark list, then sees where the search left its caret).
        QTimer::singleShot(0, edit, [area, window, edit, next] {
            activate(area, window, edit);
            edit->continueSearch(next);
        });
        return true;
    }
    return false;
}

}  // namespace tirn::gui
