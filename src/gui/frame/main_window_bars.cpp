// The toolbars, the status bar with its panes and the function-key bar: built
// once, then set from the settings at start, on a reload and on a new screen.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "core/frame/frame_settings.h"
#include "core/app/settings.h"
#include "core/app/settings_store.h"
#include "core/app/string_table.h"
#include "core/frame/settings_reload.h"
#include "core/platform/system_locale.h"
#include "gui/frame/document_placement.h"
#include "gui/app/font_resolver.h"
#include "core/frame/frame_state.h"
#include "gui/app/qt_text.h"
#include "gui/frame/function_key_bar.h"
#include "gui/frame/mdi_wallpaper.h"
#include "gui/frame/lock_keys.h"
#include "gui/frame/main_window.h"
#include "gui/frame/menu_layout.h"
#include "gui/frame/toolbar_layout.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {


namespace {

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
    const auto& layout = toolBarLayout();
    for (size_t i = 0; i < layout.size(); ++i) {
        const ToolBarDef& def = layout[i];
        QToolBar* bar = addToolBar(qstr(def.titleId));
        bar->setObjectName(toQ(def.objectName));
        bar->setFocusPolicy(Qt::NoFocus);
        for (size_t n = 0; n < def.buttons.size(); ++n) {
            const ToolButtonDef& b = def.buttons[n];
            QAction* a = bar->addAction(iconFor(b, this), toQ(commands::commandShortName(b.commandId)));
            a->setObjectName(QString("Tool%1").arg(commands::commandNumber(b.commandId)));
            a->setData(int(commands::commandNumber(b.commandId)));
            a->setToolTip(a->text());
            a->setStatusTip(toQ(commands::commandPrompt(b.commandId)));
            connect(a, &QAction::triggered, this, [this, id = b.commandId] {
                router_->executeById(id);
            });
            if (b.commandId == kStatusIndicatorButton)
                indicatorButton_ = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        }
        toolBars_.push_back(bar);
    }
}

void MainWindow::applyBarSettings() {
    const AppSettings& s = context_.settings;
    const frame::FrameSettings f = frame::frameSettingsFrom(s);
    for (size_t i = 0; i < toolBars_.size(); ++i) {
        QToolBar* bar = toolBars_[i];
        bar->setIconSize(f.bigButtons ? QSize(24, 24) : QSize(16, 16));
        const int mask = barMask(s, i);
        const auto actions = bar->actions();
        for (qsizetype n = 0; n < actions.size(); ++n)
            // A mask of 0 means the settings were never written: show all.
            actions[n]->setVisible(mask == 0 || (mask >> n) & 1);
        bar->setVisible(f.toolBars[i]);
    }
    statusBar()->setVisible(f.statusBar);
    applyStatusBarFont();
    if (fkeyBar_) {
        fkeyBar_->setGrouping(f.functionKeyGrouping);
        fkeyBar_->setVisible(f.functionKeyBar);
        relabelFunctionKeys();
    }
    keys_->setOptions(f.keys);
}

void MainWindow::applyBarLayout(bool firstRun) {
    const AppSettings& s = context_.settings;
    applyBarSettings();
    if (firstRun) {
        // The default layout: the toolbars in one row at the top in their
        // order, the function keys below the documents.
        for (QToolBar* bar : toolBars_) addToolBar(Qt::TopToolBarArea, bar);
        if (fkeyBar_) addToolBar(Qt::BottomToolBarArea, fkeyBar_);
    } else if (!s.BarState.empty()) {
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(s.BarState)));
    }
    // Where each bar sits comes from the saved layout; whether it shows, from the settings.
    const frame::FrameSettings f = frame::frameSettingsFrom(s);
    for (size_t i = 0; i < toolBars_.size(); ++i) toolBars_[i]->setVisible(f.toolBars[i]);
    if (fkeyBar_) fkeyBar_->setVisible(f.functionKeyBar);
}

void MainWindow::reloadSettings() {
    const QPalette palette = QApplication::palette();
    auto toRgb = [](const QColor& c) { return rgb(c.red(), c.green(), c.blue()); };
    frame::reloadSettings(context_.store, context_.settings,
                          {detectSystemLocale().ansiCodePage, currentLanguage(),
                           toRgb(palette.color(QPalette::Text)), toRgb(palette.color(QPalette::Base))});
    applySettings();
}

void MainWindow::applySettings() {
    recentFiles_.setLength(frame::frameSettingsFrom(context_.settings).recentFileCount);
    // Every view takes a changed text font.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* doc = qobject_cast<DocumentWindow*>(sub->widget()); doc && doc->editWidget())
            doc->editWidget()->applyFontSetting(context_.settings);
    placeUserMenus();
    applyBarSettings();
    updateToolBarStates();
    wallpaper_->setEnabled(context_.settings.ShowWall != 0);
    if (settingsReloaded_) settingsReloaded_();
}

void MainWindow::applyStatusBarFont() {
    // An empty face is the desktop's own font, which Qt already gives the bar.
    const FontSpec& stored = context_.settings.StatBarFont;
    QStatusBar* bar = statusBar();
    if (stored.face.empty()) bar->setFont(QFont());
    else bar->setFont(resolveFont(stored, FontRole::StatusBar, detectSystemLocale().ansiCodePage));
    sizeStatusPanes();
}

void MainWindow::sizeStatusPanes() {
    // Each pane is as wide as its sizing text in the bar's font at this screen's
    // resolution; the code panes' texts are strings 9 and 113.
    const QString sizing[] = {QString(4, '0'), QString(4, '0'), QString(4, '0'), QString(8, '0'), qstr(9), qstr(113)};
    for (size_t i = 0; i < panes_.size(); ++i) {
        if (!panes_[i]) continue;
        panes_[i]->setFont(statusBar()->font());
        panes_[i]->setMinimumWidth(panes_[i]->fontMetrics().horizontalAdvance(sizing[i]) + 6);
    }
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    watchScreen();
    // Windows opened before the document area had a size are fitted into it
    // once the layout has given it one.
    QTimer::singleShot(0, this, [this] { keepDocumentWindowsInside(mdi_); });
}

void MainWindow::watchScreen() {
    // The native window exists once shown; from then on a move to another
    // monitor, or a new resolution of this one, resizes what Qt does not scale.
    if (screenWatched_ || !windowHandle()) return;
    screenWatched_ = true;
    auto follow = [this](QScreen* screen) {
        if (!screen) return;
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &MainWindow::screenResolutionChanged,
                Qt::UniqueConnection);
    };
    follow(windowHandle()->screen());
    connect(windowHandle(), &QWindow::screenChanged, this, [this, follow](QScreen* screen) {
        follow(screen);
        screenResolutionChanged();
    });
}

void MainWindow::screenResolutionChanged() {
    sizeStatusPanes();
    if (fkeyBar_) fkeyBar_->setGrouping(frame::frameSettingsFrom(context_.settings).functionKeyGrouping);  // gaps are 8 points
    updateGeometry();
}

void MainWindow::updateToolBarStates() {
    for (QToolBar* bar : toolBars_) {
        for (QAction* a : bar->actions()) {
            if (!a->data().isValid()) continue;
            const auto st = router_->stateOf(commands::commandFromNumber(a->data().toInt()));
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
    for (size_t i = 0; i < panes_.size(); ++i) {
        auto* l = new QLabel(bar);
        l->setObjectName(names[i]);
        l->setAlignment(Qt::AlignCenter);
        bar->addPermanentWidget(l);
        panes_[i] = l;
    }
    restoreIdleStatus();
}

void MainWindow::updateStatusPanes() {
    QWidget* viewWidget = activeViewWidget();
    auto* view = dynamic_cast<commands::CommandTarget*>(viewWidget);
    auto* source = dynamic_cast<StatusPaneSource*>(viewWidget);
    const bool japanese = currentLanguage() == UiLanguage::Japanese;
    const bool overwrite = view && !view->commandState(CommandId::ModeInsert).checked;
    const bool autoFormat = view && view->commandState(CommandId::ModeAutoSplit).checked;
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
    addToolBarBreak(Qt::BottomToolBarArea);
    addToolBar(Qt::BottomToolBarArea, fkeyBar_);
    connect(fkeyBar_, &FunctionKeyBar::keyPressed, this, &MainWindow::pressFunctionKey);
}

void MainWindow::relabelFunctionKeys() {
    fkeyMods_ = 0;  // no modifier byte is 0: forces the labelling
    updateFunctionKeyLabels(commands::ModNone);
}

void MainWindow::updateFunctionKeyLabels(uint8_t mods) {
    if (mods == fkeyMods_ || !fkeyBar_) return;
    fkeyMods_ = mods;
    const auto labels = frame::functionKeyLabels(context_.commands, mods);
    const AppSettings& s = context_.settings;
    std::array<QString, 12> texts;
    for (int n = 0; n < 12; ++n) {
        texts[size_t(n)] = toQ(labels[size_t(n)]);
        const CommandId id = frame::functionKeyCommand(context_.commands, n, mods);
        // User help shows its menu text rather than "Help3".
        const auto& help = commands::kUserHelpCommands;
        if (help.contains(id) && !s.Help[size_t(help.indexOf(id))].Cmt.empty())
            texts[size_t(n)] = toQ(s.Help[size_t(help.indexOf(id))].Cmt);
    }
    fkeyBar_->setLabels(texts);
}

void MainWindow::pressFunctionKey(int n) {
    if (fkeyBar_) fkeyBar_->flash(n);
    const CommandId id = frame::functionKeyCommand(context_.commands, n, fkeyMods_);
    if (id != CommandId::None) router_->executeById(id);
}

}  // namespace tirn::gui
