// The toolbars, the status bar with its panes, the function-key bar and the
// notification-area icon.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QToolBar>
#include <QToolButton>

#include "core/app/settings.h"
#include "core/frame/frame_state.h"
#include "gui/app/qt_text.h"
#include "gui/frame/function_key_bar.h"
#include "gui/frame/lock_keys.h"
#include "gui/frame/main_window.h"
#include "gui/frame/menu_layout.h"
#include "gui/frame/toolbar_layout.h"

namespace tirn::gui {

using commands::appCommandTable;

namespace {

constexpr int kTrayTip = 96290;
constexpr int kFunctionKeyBarTitle = 96306;

// A theme without the icon still gets a recognisable button: the command's
// short name initials drawn on a plain tile.
QIcon iconFor(const ToolButtonDef& b, const QWidget* w) {
    if (!b.iconName.empty()) {
        QIcon themed = QIcon::fromTheme(toQ(b.iconName));
        if (!themed.isNull()) return themed;
    }
    const QString name = toQ(commands::commandShortName(b.commandId));
    QPixmap pm(22, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(w->palette().color(QPalette::Mid));
    p.setBrush(w->palette().color(QPalette::Button));
    p.drawRoundedRect(QRectF(1, 1, 20, 20), 3, 3);
    QFont f = w->font();
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(w->palette().color(QPalette::ButtonText));
    p.drawText(QRect(0, 0, 22, 22), Qt::AlignCenter, name.left(2));
    return QIcon(pm);
}

int barMask(const AppSettings& s, size_t bar) {
    const int masks[] = {s.BarFile, s.BarEdit, s.BarFind, s.BarTool, s.BarWindow};
    return masks[bar];
}

}  // namespace

void MainWindow::buildToolBars() {
    const AppSettings& s = appSettings();
    const auto& layout = toolBarLayout();
    for (size_t i = 0; i < layout.size(); ++i) {
        const ToolBarDef& def = layout[i];
        QToolBar* bar = addToolBar(qstr(def.titleId));
        bar->setObjectName(toQ(def.objectName));
        bar->setIconSize(s.BigButton ? QSize(24, 24) : QSize(16, 16));
        bar->setFocusPolicy(Qt::NoFocus);
        const int mask = barMask(s, i);
        for (size_t n = 0; n < def.buttons.size(); ++n) {
            const ToolButtonDef& b = def.buttons[n];
            QAction* a = bar->addAction(iconFor(b, this), toQ(commands::commandShortName(b.commandId)));
            a->setObjectName(QString("Tool%1").arg(b.commandId));
            a->setData(int(b.commandId));
            a->setToolTip(a->text());
            a->setStatusTip(toQ(commands::commandPrompt(b.commandId)));
            // A mask of 0 means the settings were never written: show all.
            a->setVisible(mask == 0 || (mask >> n) & 1);
            connect(a, &QAction::triggered, this, [this, id = b.commandId] {
                router_->executeById(id);
            });
            if (b.commandId == kStatusIndicatorButton)
                indicatorButton_ = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        }
        bar->setVisible(s.ToolBar[i] != 0);
        toolBars_.push_back(bar);
    }
}

void MainWindow::updateToolBarStates() {
    for (QToolBar* bar : toolBars_) {
        for (QAction* a : bar->actions()) {
            if (!a->data().isValid()) continue;
            const auto st = router_->stateOf(uint16_t(a->data().toInt()));
            a->setEnabled(st.enabled);
            a->setCheckable(st.checked || a->isCheckable());
            a->setChecked(st.checked);
        }
    }
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("StatusBar");
    // NUM, CAPS, overwrite, auto-format, the document's code, the caret's code.
    const char* const names[] = {"NumPane", "CapsPane", "OvwPane", "AutoFmtPane", "CodePane",
                                 "CaretCodePane"};
    const int widths[] = {4, 4, 4, 8, 15, 9};
    for (size_t i = 0; i < panes_.size(); ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(names[i]);
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString(widths[i], '0')) + 6);
        l->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(l);
        panes_[i] = l;
    }
    bar->setVisible(appSettings().StatBar != 0);
    restoreIdleStatus();
}

void MainWindow::updateStatusPanes() {
    QWidget* viewWidget = activeViewWidget();
    auto* view = dynamic_cast<commands::CommandTarget*>(viewWidget);
    auto* source = dynamic_cast<StatusPaneSource*>(viewWidget);
    const bool japanese = currentLanguage() == UiLanguage::Japanese;
    const bool overwrite = view && !view->commandState(58378).checked;
    const bool autoFormat = view && view->commandState(58425).checked;
    panes_[2]->setText(overwrite ? (japanese ? QString::fromUtf8("上書") : QString("OVW")) : QString());
    panes_[3]->setText(autoFormat ? (japanese ? QString::fromUtf8("自動整形") : QString("AutoFmt"))
                                  : QString());
    panes_[4]->setText(source ? source->characterCodeName() : QString());
    panes_[5]->setText(source ? source->caretCodeText() : QString());
    updateLockPanes();
}

void MainWindow::updateLockPanes() {
    // Where the lock states cannot be read the panes stay empty rather than guess.
    const LockKeyState locks = readLockKeys();
    panes_[0]->setText(locks.known && locks.numLock ? QString("NUM") : QString());
    panes_[1]->setText(locks.known && locks.capsLock ? QString("CAPS") : QString());
}

void MainWindow::buildFunctionKeyBar() {
    fkeyBar_ = new FunctionKeyBar(this);
    fkeyBar_->setWindowTitle(qstr(kFunctionKeyBarTitle));
    fkeyBar_->setGrouping(appSettings().FkeyMode);
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, fkeyBar_);
    fkeyBar_->setVisible(appSettings().DispFkey != 0);
    connect(fkeyBar_, &FunctionKeyBar::keyPressed, this, &MainWindow::pressFunctionKey);
    fkeyMods_ = 0;  // forces the first labelling
    updateFunctionKeyLabels(commands::ModNone);
}

void MainWindow::updateFunctionKeyLabels(uint8_t mods) {
    if (mods == fkeyMods_ || !fkeyBar_) return;
    fkeyMods_ = mods;
    const auto labels = frame::functionKeyLabels(appCommandTable(), mods);
    const AppSettings& s = appSettings();
    std::array<QString, 12> texts;
    for (int n = 0; n < 12; ++n) {
        texts[size_t(n)] = toQ(labels[size_t(n)]);
        const uint16_t id = frame::functionKeyCommand(appCommandTable(), n, mods);
        // User help shows its menu text rather than "Help3".
        if (id >= 58501 && id <= 58510 && !s.Help[size_t(id - 58501)].Cmt.empty())
            texts[size_t(n)] = toQ(s.Help[size_t(id - 58501)].Cmt);
    }
    fkeyBar_->setLabels(texts);
}

void MainWindow::pressFunctionKey(int n) {
    if (fkeyBar_) fkeyBar_->flash(n);
    const uint16_t id = frame::functionKeyCommand(appCommandTable(), n, fkeyMods_);
    if (id) router_->executeById(id);
}

void MainWindow::buildTrayIcon() {
    const AppSettings& s = appSettings();
    // Without a tray a hidden window could not be reached again: no resident mode then.
    if (!s.Resident || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    resident_ = true;
    tray_ = new QSystemTrayIcon(windowIcon().isNull() ? style()->standardIcon(QStyle::SP_FileIcon)
                                                      : windowIcon(),
                                this);
    tray_->setToolTip(qstr(kTrayTip));
    auto* menu = new QMenu(this);
    for (uint16_t id : {uint16_t(57600), uint16_t(57601), uint16_t(32782), uint16_t(32806)}) {
        QAction* a = menu->addAction(toQ(commands::commandShortName(id)));
        connect(a, &QAction::triggered, this, [this, id] {
            showAtSavedPlacement();
            router_->executeById(id);
        });
    }
    menu->addSeparator();
    connect(menu->addAction(qstr(96122)), &QAction::triggered, this, &MainWindow::exitFromTray);
    tray_->setContextMenu(menu);
    connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r != QSystemTrayIcon::Trigger) return;
        if (isVisible()) {
            if (isMinimized()) showNormal();
            raise();
            activateWindow();
        } else {
            showAtSavedPlacement();
        }
    });
    tray_->show();
}

}  // namespace tirn::gui
