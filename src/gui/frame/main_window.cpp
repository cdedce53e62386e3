// The main window's construction, its key routing through the command table
// and the frame side of command delivery.
#include "gui/frame/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QStyle>
#include <QTimer>

#include "core/frame/frame_settings.h"
#include "core/script/script_runner.h"
#include "core/app/settings.h"
#include "core/app/settings_store.h"
#include "core/app/string_table.h"
#include "gui/app/offer_mime_data.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"
#include "gui/commands/qt_key_map.h"
#include "gui/frame/document_opener.h"
#include "gui/frame/function_key_bar.h"
#include "gui/frame/mdi_wallpaper.h"
#include "gui/view/document_window.h"

namespace tirn::gui {


namespace {
constexpr int kTitleId = 90001;
constexpr int kReadyId = 90004;
}  // namespace

MainWindow::MainWindow(AppContext& context, QWidget* parent, Host* host)
    : QMainWindow(parent),
      ownHost_(host ? nullptr : new QtHost(this)),
      host_(host ? *host : *ownHost_),
      context_(context),
      mdi_(new QMdiArea(this)),
      twoStrokeTimer_(new QTimer(this)),
      secondTimer_(new QTimer(this)) {
    setObjectName("MainWindow");
    setWindowTitle(qstr(kTitleId));
    router_ = std::make_unique<commands::CommandRouter>(context_.commands, host_);
    router_->setFrame(this);
    keys_ = std::make_unique<commands::KeyDispatcher>(context_.commands, *router_,
                                                      static_cast<KeyDispatchHost&>(*this));
    recentFiles_.setLength(frame::frameSettingsFrom(context_.settings).recentFileCount);
    recentFiles_.read(context_.store);

    mdi_->setObjectName("MdiArea");
    mdi_->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(mdi_);
    wallpaper_ = new MdiWallpaper(mdi_, this);
    wallpaper_->setEnabled(context_.settings.ShowWall != 0);
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        if (w && w != currentWindow_) {
            previousWindow_ = currentWindow_;
            currentWindow_ = w;
        }
        if (w) {
            // A maximised child makes Qt write its own "title - [child]" over the
            // caption; ours is set again after it, so the name shows once.
            const auto queued = Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection);
            connect(w, &QWidget::windowTitleChanged, this, &MainWindow::refreshCaption, queued);
            connect(w, &QMdiSubWindow::windowStateChanged, this, &MainWindow::refreshCaption, queued);
        }
        refreshCaption();
        updateStatusPanes();
        updateToolBarStates();
    });

    buildMenus();
    placeUserMenus();
    buildToolBars();
    buildStatusBar();
    buildFunctionKeyBar();
    applyBarSettings();
    buildTrayIcon();
    setAcceptDrops(true);

    twoStrokeTimer_->setSingleShot(true);
    connect(twoStrokeTimer_, &QTimer::timeout, this, [this] { keys_->twoStrokeTimerFired(); });
    secondTimer_->setObjectName("SecondTimer");
    connect(secondTimer_, &QTimer::timeout, this, [this] {
        for (size_t i = 0; i < tickHandlers_.size(); ++i) tickHandlers_[i]();
        updateStatusPanes();
    });
    secondTimer_->start(1000);

    // Every open takes the document's decisions; start-up installs openers
    // that add the command line's switches to the same path.
    fileOpener_ = [this](const QString& path) {
        return openFileInWindow(*this, spath(QFileInfo(path).absoluteFilePath())) != nullptr;
    };
    chosenFileOpener_ = [this](const QString& path, bool readOnly, CodeChoice code) {
        return openFileInWindow(*this, spath(QFileInfo(path).absoluteFilePath()), {readOnly, code, {}}) != nullptr;
    };

    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &MainWindow::captureClipboard);
    // Some desktops tell only the focused program about clipboard changes: look again on return.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive) captureClipboard();
    });

    qApp->installEventFilter(this);
    resize(900, 640);
}

MainWindow::~MainWindow() {
    // The MDI area outlives this body and reports activations while its
    // windows close; nothing of ours may answer then.
    qApp->removeEventFilter(this);
    disconnect(mdi_, nullptr, this, nullptr);
    secondTimer_->stop();
    twoStrokeTimer_->stop();
    router_->setFrame(nullptr);
}

void MainWindow::addClosingHandler(std::function<void()> closing) {
    if (closing) closingHandlers_.push_back(std::move(closing));
}

// Every text that appears on the clipboard, from any program, joins the
// history; this program's own joins as its offer, not yet made into text.
void MainWindow::captureClipboard() {
    const QMimeData* offered = QGuiApplication::clipboard()->mimeData();
    if (std::shared_ptr<const ClipboardOffer> own = offerBehind(offered)) {
        context_.clipboardHistory.capture(std::move(own));
        return;
    }
    if (!offered || !offered->hasText()) return;
    context_.clipboardHistory.capture(fromQ(offered->text()));
}

// --- which widget is the active view ---------------------------------------------

QWidget* MainWindow::activeViewWidget() const {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (!sub && mdi_->subWindowList().size() > 0) sub = mdi_->currentSubWindow();
    if (!sub || !sub->widget()) return nullptr;
    QWidget* w = sub->widget();
    if (dynamic_cast<commands::CommandTarget*>(w)) return w;
    // A view may sit inside a container (a splitter, a frame with rulers).
    QWidget* focus = sub->focusWidget();
    if (focus && dynamic_cast<commands::CommandTarget*>(focus)) return focus;
    for (QWidget* child : w->findChildren<QWidget*>())
        if (dynamic_cast<commands::CommandTarget*>(child)) return child;
    return nullptr;
}

commands::CommandTarget* MainWindow::activeView() {
    return dynamic_cast<commands::CommandTarget*>(activeViewWidget());
}

QMdiSubWindow* MainWindow::previousSubWindow() const { return previousWindow_; }

// The caption names the active document: "Tirn - [doc.txt*]", plain "Tirn" with none.
void MainWindow::refreshCaption() {
    QMdiSubWindow* w = mdi_->activeSubWindow();
    setWindowTitle(w ? QString("%1 - [%2]").arg(qstr(kTitleId), w->windowTitle()) : qstr(kTitleId));
}

// --- keys ---------------------------------------------------------------------------

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride) {
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && target->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
                // The function-key bar shows the commands of the modifiers held.
                const auto held = modifierStateOf(key->modifiers());
                updateFunctionKeyLabels(commands::modifierByte(commands::KeyF1, held, false));
                // A lock key's light has changed by the time the key comes up.
                if (type == QEvent::KeyRelease &&
                    (key->key() == Qt::Key_NumLock || key->key() == Qt::Key_CapsLock))
                    updateLockPanes();
            }
            if (type == QEvent::ShortcutOverride) {
                // Command keys belong to the table, not to Qt's own shortcuts.
                const MappedKey m = mapKeyEvent(*key);
                bool folded = false;
                const uint8_t code = commands::foldKeyCode(m.virtualKey, &folded);
                if (m.virtualKey &&
                    commands::isCommandKey(code, folded, m.held.ctrl, keys_->prefixPending())) {
                    key->accept();
                    return true;
                }
                return false;
            }
            if (type == QEvent::KeyPress) return routeKey(target, key);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::routeKey(QWidget* target, QKeyEvent* event) {
    // A key the focus widget ignores travels up to its parents; it is the
    // same event object, and it must be dispatched only once.
    if (event == lastKeyEvent_ && lastKeyTarget_ && target != lastKeyTarget_ &&
        target->isAncestorOf(lastKeyTarget_)) {
        lastKeyTarget_ = target;
        return lastKeyConsumed_;
    }
    lastKeyEvent_ = event;
    lastKeyTarget_ = target;
    lastKeyConsumed_ = false;

    const bool inMdi = target == this || target == mdi_ || mdi_->isAncestorOf(target);
    if (!inMdi) return false;
    QWidget* viewWidget = activeViewWidget();
    if (!viewWidget && !mdi_->subWindowList().isEmpty()) {
        // A window that does not take commands yet keeps its own keys.
        return false;
    }
    auto* viewTarget = dynamic_cast<commands::ViewTarget*>(viewWidget);
    if (viewTarget && viewTarget->takesNextKeyAsText()) return false;  // typed as a control code
    const MappedKey m = mapKeyEvent(*event);
    commands::KeyPress press;
    press.virtualKey = m.virtualKey;
    press.held = m.held;
    press.repeat = 1;
    press.fromView = viewWidget != nullptr;
    if (auto* view = dynamic_cast<commands::ViewTarget*>(viewWidget))
        press.hasSelection = view->hasSelection();
    if (!m.virtualKey) {
        if (keys_->prefixPending()) keys_->keyDown(press);  // drops the prefix
        return false;
    }
    bool folded = false;
    const uint8_t code = commands::foldKeyCode(m.virtualKey, &folded);
    const bool commandKey =
        commands::isCommandKey(code, folded, m.held.ctrl, keys_->prefixPending());
    if (viewTarget) viewTarget->setKeyInProgress(event->key(), event->isAutoRepeat());
    const commands::KeyOutcome out = keys_->keyDown(press);
    if (viewTarget) viewTarget->setKeyInProgress(0, false);
    // A command key that ran nothing and types nothing stops here: the table
    // alone decides what keys do, so a key unbound in the key file stays inert.
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (out.typeText && viewWidget && commandKey && !printable) {
        lastKeyConsumed_ = true;
        return true;
    }
    if (!out.ran.empty()) {
        updateStatusPanes();
        updateToolBarStates();
    }
    lastKeyConsumed_ = !out.typeText;
    return lastKeyConsumed_;
}

void MainWindow::startShiftSelection() {
    if (auto* view = dynamic_cast<commands::ViewTarget*>(activeViewWidget()))
        view->startShiftSelection();
}

void MainWindow::commitActiveLine() {
    if (auto* view = dynamic_cast<commands::ViewTarget*>(activeViewWidget())) view->commitLine();
}

void MainWindow::startTwoStrokeTimer(int milliseconds) { twoStrokeTimer_->start(milliseconds); }
void MainWindow::stopTwoStrokeTimer() { twoStrokeTimer_->stop(); }
void MainWindow::showStatus(const std::string& text) { statusBar()->showMessage(toQ(text)); }
void MainWindow::restoreIdleStatus() { statusBar()->showMessage(qstr(kReadyId)); }

void MainWindow::setInputMethodEnabled(bool on) {
    // While a prefix waits the next letter is a key, not input-method text.
    QWidget* w = on ? imeWidget_.data() : activeViewWidget();
    if (!w) return;
    if (!on) {
        if (!w->testAttribute(Qt::WA_InputMethodEnabled)) return;
        imeWidget_ = w;
    }
    w->setAttribute(Qt::WA_InputMethodEnabled, on);
    if (w->hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    if (on) imeWidget_.clear();
}

QPoint MainWindow::popupPosition() const {
    if (QWidget* v = activeViewWidget()) {
        const QRect caret = v->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        return v->mapToGlobal(caret.isValid() ? caret.bottomLeft() : QPoint(0, 0));
    }
    return mdi_->mapToGlobal(QPoint(0, 0));
}

// Resident scripts see each stroke first (event 8) and may swallow or change
// it. The Break keys are never theirs: Ctrl+Break must reach a script that
// swallows every other key.
bool MainWindow::offerKeyToScripts(commands::KeyStroke& key) {
    constexpr uint8_t kVkCancel = 0x03, kVkPause = 0x13;
    script::ScriptRunner* runner = context_.scriptRunner;
    if (!runner || !runner->hasResidents() || key.code == kVkCancel || key.code == kVkPause) return true;
    const script::EventParameters out = runner->notifyResidentScripts(script::kEventKey, {key.code, key.mods, ""});
    if (out.a == 0) return false;
    key.code = uint8_t(out.a);
    key.mods = uint8_t(out.b);
    return true;
}

CommandId MainWindow::showTwoStrokePopup(const std::vector<commands::PopupItem>& items) {
    if (items.empty()) return CommandId::None;
    QMenu menu(this);
    menu.setObjectName("TwoStrokePopup");
    for (const auto& item : items) {
        if (item.separatorBefore) menu.addSeparator();
        menu.addAction(toQ(item.text))->setData(int(commands::commandNumber(item.id)));
    }
    QAction* picked = menu.exec(popupPosition());
    return picked ? commands::commandFromNumber(picked->data().toInt()) : CommandId::None;
}

void MainWindow::showStatusCode(int code) {
    if (!indicator_.show(code) || !indicatorButton_) return;
    static const char* const kIcons[] = {"help-about", "dialog-ok", "dialog-information", "",
                                          "dialog-warning", "emblem-readonly", "dialog-question",
                                          "dialog-error"};
    static const QStyle::StandardPixmap kFallback[] = {
        QStyle::SP_MessageBoxInformation, QStyle::SP_DialogApplyButton,
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxInformation,
        QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxWarning,
        QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxCritical};
    const int i = code >= 0 && code <= 7 ? code : 0;
    indicatorButton_->setIcon(QIcon::fromTheme(kIcons[i], style()->standardIcon(kFallback[i])));
    indicatorButton_->setProperty("statusCode", code);
}

}  // namespace tirn::gui
