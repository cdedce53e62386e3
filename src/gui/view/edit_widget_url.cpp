// The edit widget's address commands: the popup a right click on an address
// offers, opening, selecting, copying and cutting the address at the caret.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QUrl>
#include <algorithm>

#include "core/commands/method_commands.h"
#include "core/view/address_opening.h"
#include "gui/app/qt_text.h"
#include "gui/commands/qt_key_map.h"
#include "gui/editing/view_editing.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

namespace {

constexpr int kOpenText = 92003;     // "&Open"
constexpr int kSelectText = 92004;   // "&Select"

using commands::CommandId;

using UrlCommand = commands::MethodCommand<EditWidget>;
constexpr UrlCommand kUrlCommands[] = {
    {CommandId::UrlOpen, &EditWidget::openAddressAtCaret},
    {CommandId::UrlSelect, &EditWidget::selectAddressAtCaret},
    {CommandId::UrlCopy, &EditWidget::copyAddressAtCaret},
    {CommandId::UrlCut, &EditWidget::cutAddressAtCaret},
};

}  // namespace

bool EditWidget::isUrlCommand(CommandId id) {
    return commands::findMethodCommand(kUrlCommands, id) != nullptr;
}

bool EditWidget::runUrlCommand(CommandId id) {
    const UrlCommand* c = commands::findMethodCommand(kUrlCommands, id);
    if (!c) return false;
    const Snapshot before = snapshot();
    const bool ok = (this->*c->run)();
    repaintChanges(before);
    return ok;
}

void EditWidget::contextMenuEvent(QContextMenuEvent* e) {
    centrePending_ = false;
    slowScroll_.stop();
    const QPoint pos = e->pos();
    const bool byMouse = e->reason() == QContextMenuEvent::Mouse;
    const bool inText = pos.x() >= view_.metrics().textLeft() &&
                        pos.y() >= view_.metrics().rulerRows * view_.metrics().rowHeight;
    const bool onAddress = byMouse ? inText && !view_.addressAtPoint(pos.x(), pos.y()).text.empty()
                                   : !view_.addressAtCaret().text.empty();
    if (!onAddress) {
        // Elsewhere the right button is a key of the key table (user menu 1 by default).
        if (auto* frame = qobject_cast<MainWindow*>(window()))
            frame->keyDispatcher().contextMenuRequest(modifierStateOf(QGuiApplication::keyboardModifiers()));
        e->accept();
        return;
    }
    if (byMouse) {
        // The address commands act at the caret: it goes to the address first.
        const Snapshot before = snapshot();
        view_.goToPoint(pos.x(), pos.y(), false);
        repaintChanges(before);
    }
    QMenu menu(this);
    menu.setObjectName("UrlPopup");
    const std::pair<int, CommandId> items[] = {{kOpenText, CommandId::UrlOpen}, {kSelectText, CommandId::UrlSelect}};
    for (const auto& [text, id] : items)
        connect(menu.addAction(qstr(text)), &QAction::triggered, this, [this, id = id] { runUrlCommand(id); });
    menu.exec(byMouse ? e->globalPos() : caretPopupPoint());
    e->accept();
}

QPoint EditWidget::caretPopupPoint() const {
    const auto& m = view_.metrics();
    const int row = std::max(0, view_.caretWindowRow());
    return viewport()->mapToGlobal(QPoint(view_.xForColumn(view_.caretColumn()), (row + m.rulerRows + 1) * m.rowHeight));
}

bool EditWidget::openAddressAtCaret() {
    const view::EditView::ClickedAddress a = view_.addressAtCaret();
    if (a.text.empty()) return false;
    openAddress(a.text, a.email);
    return true;
}

bool EditWidget::selectAddressAtCaret() { return view_.selectAddressAtCaret(); }

// Unlike "&Select", copying and cutting do nothing away from an address: a
// word there is not what the user asked to cut.
bool EditWidget::copyAddressAtCaret() {
    if (view_.addressAtCaret().text.empty() || !view_.selectAddressAtCaret()) return false;
    const std::string text = view_.selectedLineText();
    if (text.empty()) return false;
    // Addresses are plain ASCII in every memory form.
    QGuiApplication::clipboard()->setText(toQ(text));
    return true;
}

bool EditWidget::cutAddressAtCaret() {
    if (!copyAddressAtCaret()) return false;
    if (view_.document().readOnly()) {
        // Nothing may be removed: the address is only copied.
        QApplication::beep();
        return false;
    }
    // The editor deletes the selection as one undo step.
    editing_->runCommand(CommandId::DeleteChar);
    return true;
}

// By the program the settings name, with the address as one argument and no
// shell; or by the desktop. A "file:" address asks first.
void EditWidget::openAddress(const std::string& address, bool email) {
    const view::AddressOpening o = view::planAddressOpening(
        address, email, email ? view_.options().mailProgram : view_.options().urlProgram);
    if (o.askFirst) {
        const QString text = qstr(92002).replace(QStringLiteral("%s"), toQ(o.target));
        if (QMessageBox::question(this, qstr(90001), text) != QMessageBox::Yes) return;
    }
    if (o.command.empty()) {
        QDesktopServices::openUrl(QUrl(toQ(o.target)));
        return;
    }
    QStringList args;
    for (size_t i = 1; i < o.command.size(); ++i) args << toQ(o.command[i]);
    QProcess::startDetached(toQ(o.command[0]), args);
}

}  // namespace tirn::gui
