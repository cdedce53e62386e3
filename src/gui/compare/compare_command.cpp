// Compare: the dialog, the settings it keeps, the comparison and its report.
#include "gui/compare/compare_command.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/app/settings_store.h"
#include "core/compare/document_compare.h"
#include "core/host.h"
#include "core/outline/outline_text.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_text.h"
#include "gui/compare/compare_dialog.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

namespace {
enum : int { kAppTitle = 90001, kDifferencesMarked = 97107, kNoDifference = 97108 };
// Status codes for showStatusCode: one when differences were marked, one when there were none.
enum : int { StatusDone = 1, StatusNoDifference = 2 };

// Null for a null sub-window or for one that holds some other kind of widget.
DocumentWindow* documentOf(QMdiSubWindow* sub) { return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr; }
}  // namespace

void runCompare(MainWindow& window, const std::function<void()>& marksChanged) {
    const std::vector<DocumentWindow*> windows = documentWindowsOf(&window);
    // A QPointer, because windows can close while the dialog's event loop runs. It then reads
    // null, which is checked after exec.
    QPointer<DocumentWindow> current = documentOf(window.mdiArea()->currentSubWindow());
    if (windows.size() < 2 || !current) return;
    // The other window of the last two used comes first to mind.
    const DocumentWindow* previous = documentOf(window.previousSubWindow());
    std::vector<CompareDialog::Target> targets;
    int preselected = 0;
    for (DocumentWindow* w : windows) {
        if (w == current) continue;
        // The index is taken in targets, which leaves out the current window. It stays 0, the
        // first other window, when no previous window is among them.
        if (w == previous) preselected = int(targets.size());
        targets.push_back({toQ(outline::selectorEntry(w->document())), w});
    }
    AppContext& context = window.context();
    AppSettings& settings = context.settings;
    CompareDialog dialog(toQ(current->document().name()), std::move(targets), preselected, settings.CmpRange,
                         settings.CmpMatch, &window);
    if (dialog.exec() != QDialog::Accepted) return;
    // Saved as soon as OK is pressed, before the target check below, so the numbers are kept even
    // when the comparison does not run.
    context.store.setIntIfChanged("Others", "CmpRange", settings.CmpRange, dialog.range());
    context.store.setIntIfChanged("Others", "CmpMatch", settings.CmpMatch, dialog.match());
    QPointer<DocumentWindow> target = dialog.target();
    if (!current || !target) return;   // closed while the dialog was open
    const compare::CompareOutcome outcome = compare::compareDocuments(
        current->document(), target->document(), compare::clampedLimits(settings.CmpRange, settings.CmpMatch));
    // Both viewports are repainted so the new marks show without waiting for another event.
    for (DocumentWindow* w : {current.data(), target.data()})
        if (w->editWidget()) w->editWidget()->viewport()->update();
    if (marksChanged) marksChanged();
    const bool any = outcome.anyDifference();
    window.showStatusCode(any ? StatusDone : StatusNoDifference);
    // The outcome is reported twice, as a status code and in a message box, using the same "any
    // difference" choice.
    window.host().messageBox(str(any ? kDifferencesMarked : kNoDifference), str(kAppTitle), MbOk | MbIconInformation);
}

}  // namespace tirn::gui
