/*
 * Answers the core's host calls with Qt: message boxes, the bell, event processing while a script
 * runs and a throttled Ctrl+Break check. A message box turns the style's low bits into a set of up
 * to three buttons and its 0xF0 bits into an icon. The pressed Qt button is then mapped back to an
 * answer code through a second table.
 */
#include "gui/app/qt_host.h"

#include "gui/app/break_key.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <chrono>

namespace tirn::gui {

namespace {

QString qs(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

using SB = QMessageBox::StandardButton;

// The Windows button sets by their MB_ numbers, buttons in their order.
struct ButtonSet {
    unsigned style;
    SB buttons[3];
};
constexpr ButtonSet kButtonSets[] = {
    {MbOk, {SB::Ok, SB::NoButton, SB::NoButton}},
    {MbOkCancel, {SB::Ok, SB::Cancel, SB::NoButton}},
    {MbAbortRetryIgnore, {SB::Abort, SB::Retry, SB::Ignore}},
    {MbYesNoCancel, {SB::Yes, SB::No, SB::Cancel}},
    {MbYesNo, {SB::Yes, SB::No, SB::NoButton}},
    {MbRetryCancel, {SB::Retry, SB::Cancel, SB::NoButton}},
};

struct AnswerMap {
    QMessageBox::StandardButton button;
    MessageBoxAnswer answer;
};

constexpr AnswerMap kAnswers[] = {
    {QMessageBox::Ok, IdOk},       {QMessageBox::Cancel, IdCancel}, {QMessageBox::Abort, IdAbort},
    {QMessageBox::Retry, IdRetry}, {QMessageBox::Ignore, IdIgnore}, {QMessageBox::Yes, IdYes},
    {QMessageBox::No, IdNo},
};

QMessageBox::Icon iconFor(unsigned style) {
    switch (style & 0xF0) {
    case MbIconStop: return QMessageBox::Critical;
    case MbIconQuestion: return QMessageBox::Question;
    case MbIconExclamation: return QMessageBox::Warning;
    case MbIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

}  // namespace

int QtHost::messageBox(std::string_view text, std::string_view caption, unsigned style) {
    // Button bits matching no set fall back to the first, a lone OK.
    const ButtonSet* set = &kButtonSets[0];
    for (const ButtonSet& b : kButtonSets)
        if (b.style == (style & 0xF)) set = &b;
    QMessageBox::StandardButtons buttons;
    for (SB b : set->buttons) buttons |= b;
    QMessageBox box(iconFor(style), qs(caption), qs(text), buttons, parent_);
    // MB_DEFBUTTON2/3 pick the second or third button of the set.
    int wanted = (style & MbDefButton3) ? 2 : (style & MbDefButton2) ? 1 : 0;
    if (set->buttons[wanted] != SB::NoButton) box.setDefaultButton(set->buttons[wanted]);
    auto pressed = QMessageBox::StandardButton(box.exec());
    for (const AnswerMap& a : kAnswers)
        if (a.button == pressed) return a.answer;
    // Any result outside the answer table gives IdOk for a plain OK box and IdCancel otherwise.
    return (style & 0xF) == MbOk ? IdOk : IdCancel;
}

void QtHost::beep() { QApplication::beep(); }

// Each call processes events for at most 20 ms.
void QtHost::processEvents() {
    // Painting and timers go on; keys and clicks wait until the script is done,
    // so nothing the user does can change the text under a running script.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

bool QtHost::breakRequested() {
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Calls within 50 ms of the last real check return false without asking; a check at 1000 ms
    // makes every call before 1050 ms false.
    if (now < nextBreakCheckMs_) return false;
    nextBreakCheckMs_ = now + 50;
    return breakKeyDown();
}

}  // namespace tirn::gui
