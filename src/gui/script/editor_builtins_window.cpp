// The main window as the editor's script built-ins see it, in Qt.
#include "gui/script/editor_builtins_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

#include "core/view/view_settings.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_text.h"
#include "gui/commands/qt_key_map.h"
#include "gui/editing/view_editing.h"
#include "gui/frame/main_window.h"
#include "gui/frame/toolbar_layout.h"
#include "gui/script/script_dialogs.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

using script::editor::Bar;
using script::editor::KeyStroke;

namespace {

// An opaque id for a window: never 0, stable while the window lives.
uint32_t idOf(const QObject* object) {
    // Drops the low four address bits, keeps 31 bits and sets bit 0, so any object gives a
    // non-zero id and null gives 0. For example, address 0x1230 gives 0x123.
    return object ? uint32_t((reinterpret_cast<uintptr_t>(object) >> 4) & 0x7FFFFFFF) | 1u : 0;
}

// Walks up the parent chain from the edit widget to the first DocumentWindow. A null widget, or no
// such ancestor, gives null.
DocumentWindow* documentWindowOf(EditWidget* widget) {
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* d = qobject_cast<DocumentWindow*>(w)) return d;
    return nullptr;
}

// The Qt key that gives a virtual key: a character's own code for the keys
// that type one, else the key the map turns into that number.
int qtKeyOf(const KeyStroke& k) {
    // Printable ASCII other than space (33 to 126) gives the upper-cased character code. For
    // example, 'a' (97) gives 65, the code of Qt::Key_A.
    const auto c = static_cast<unsigned char>(k.text);
    if (c > 32 && c < 127) return std::toupper(c);
    static constexpr int kKeys[] = {
        Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Space, Qt::Key_PageUp,
        Qt::Key_PageDown, Qt::Key_End, Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down,
        Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Pause,
    };
    // Otherwise the named keys and then F1 to F24 are searched for one that virtualKeyOf turns
    // into the stroke's virtual key, so the key map stays the single source of that pairing.
    for (int key : kKeys)
        if (virtualKeyOf(key, false) == k.virtualKey) return key;
    for (int key = Qt::Key_F1; key <= Qt::Key_F24; ++key)
        if (virtualKeyOf(key, false) == k.virtualKey) return key;
    // Letters and digits the searches missed use their virtual key as the Qt key; anything else
    // gives 0.
    if ((k.virtualKey >= 'A' && k.virtualKey <= 'Z') || (k.virtualKey >= '0' && k.virtualKey <= '9')) return k.virtualKey;
    return 0;
}

}  // namespace

EditorBuiltinsWindow::EditorBuiltinsWindow(MainWindow& window, Parts parts)
    : window_(&window), parts_(std::move(parts)) {
    // The filter sits on the whole application, so key state is seen whichever widget has the
    // focus.
    qApp->installEventFilter(this);
}

EditorBuiltinsWindow::~EditorBuiltinsWindow() {
    // qApp may already be gone when this is destroyed at shutdown.
    if (qApp) qApp->removeEventFilter(this);
}

bool EditorBuiltinsWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeats are skipped, so a held key is inserted once and erased once on its release.
        // Keys the map gives no virtual key are not tracked.
        if (key->isAutoRepeat()) break;
        if (const int vk = mapKeyEvent(*key).virtualKey) {
            if (event->type() == QEvent::KeyPress) keysDown_.insert(vk);
            else keysDown_.erase(vk);
        }
        if (event->type() == QEvent::KeyPress) lastWasMouse_ = false;
        break;
    }
    case QEvent::MouseButtonPress: lastWasMouse_ = true; break;
    // A release that went to another application never arrives, so every held key is dropped when
    // the application loses activation.
    case QEvent::ApplicationDeactivate: keysDown_.clear(); break;
    default: break;
    }
    // Events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

EditWidget* EditorBuiltinsWindow::activeWidget() const {
    if (!window_ || window_->isClosed()) return nullptr;
    // The active subwindow is preferred, with the current one as the fallback when the area itself
    // is inactive. The cached widget is returned again while the subwindow is unchanged and the
    // cache is still set.
    QMdiSubWindow* sub = window_->mdiArea()->activeSubWindow();
    if (!sub) sub = window_->mdiArea()->currentSubWindow();
    if (sub && sub == cachedWindow_ && cachedWidget_) return cachedWidget_;
    cachedWindow_ = sub;
    cachedWidget_ = dynamic_cast<EditWidget*>(window_->activeView());
    return cachedWidget_;
}

view::EditView* EditorBuiltinsWindow::activeView() {
    EditWidget* w = activeWidget();
    return w ? &w->view() : nullptr;
}

editing::Editor* EditorBuiltinsWindow::editorInStep() {
    EditWidget* w = activeWidget();
    if (!w) return nullptr;
    // Pending input-method text is committed before the editor is handed out. The widget is
    // remembered, so editorDone ends the step on this widget even if another becomes active
    // meanwhile.
    w->commitPreedit();
    inStep_ = w;
    return &w->editing().editorInStep();
}

void EditorBuiltinsWindow::editorDone(bool quiet) {
    // Without an editorInStep before it, this does nothing; quiet skips only the repaint.
    if (!inStep_) return;
    inStep_->editing().editorDone();
    if (!quiet) inStep_->repaintAll();
    inStep_ = nullptr;
}

void EditorBuiltinsWindow::repaintView() {
    if (EditWidget* w = activeWidget()) w->repaintAll();
}

void EditorBuiltinsWindow::viewOptionsChanged() {
    if (!window_) return;
    // The bars, the key options and the documents' settings follow the values
    // the property set; then every view lays out and paints again.
    window_->applySettings();
    const AppSettings& s = window_->context().settings;
    // Each window's options are built from the application settings with its own document's code
    // page, so windows of documents in different code pages can differ.
    for (DocumentWindow* d : documentWindowsOf(window_)) {
        const int codePage = d->document().settings().ansiCodePage;
        d->view().setOptions(view::viewOptionsFrom(s, codePage, currentLanguage() == UiLanguage::Japanese));
        if (d->editWidget()) d->editWidget()->applyViewOptions();
    }
}

bool EditorBuiltinsWindow::activateNextWindowOfDocument() {
    EditWidget* current = activeWidget();
    DocumentWindow* from = documentWindowOf(current);
    if (!from) return false;
    const std::vector<DocumentWindow*> all = documentWindowsOf(window_);
    const auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end()) return false;
    // The next window after this one, coming round to the start.
    for (size_t step = 1; step < all.size(); ++step) {
        DocumentWindow* candidate = all[(size_t(at - all.begin()) + step) % all.size()];
        if (&candidate->document() != &from->document()) continue;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(candidate->parentWidget())) window_->mdiArea()->setActiveSubWindow(sub);
        return true;
    }
    return false;
}

void EditorBuiltinsWindow::showCaret(bool shown) {
    if (EditWidget* w = activeWidget()) w->setCaretHidden(!shown);
}

std::vector<Document*> EditorBuiltinsWindow::documents() {
    std::vector<Document*> docs;
    if (!window_) return docs;
    for (DocumentWindow* d : documentWindowsOf(window_))
        if (std::find(docs.begin(), docs.end(), &d->document()) == docs.end()) docs.push_back(&d->document());
    return docs;
}

commands::CommandRouter* EditorBuiltinsWindow::router() {
    return window_ && !window_->isClosed() ? &window_->router() : nullptr;
}

void EditorBuiltinsWindow::processPendingMessages() {
    // Painting, timers and posted work go on; the user's keys and clicks wait
    // for the script (Ctrl+Break is read from the keyboard directly).
    QCoreApplication::sendPostedEvents();
    // Processing is capped at 20 ms per call.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

namespace {
QWidget* barWidget(MainWindow& window, Bar bar) {
    // Any other bar counts from ToolBar1 as an index into toolBarLayout and is found by its object
    // name. An index out of range, or no toolbar of that name, gives null.
    if (bar == Bar::StatusBar) return window.statusBar();
    const size_t index = size_t(bar) - size_t(Bar::ToolBar1);
    const auto& layout = toolBarLayout();
    if (index >= layout.size()) return nullptr;
    return window.findChild<QToolBar*>(toQ(layout[index].objectName));
}
}  // namespace

bool EditorBuiltinsWindow::barShown(Bar bar) {
    QWidget* w = window_ ? barWidget(*window_, bar) : nullptr;
    // isHidden is used rather than isVisible, so a bar reads as shown even while the main window
    // itself is not visible.
    return w && !w->isHidden();
}

void EditorBuiltinsWindow::showBar(Bar bar, bool shown) {
    if (QWidget* w = window_ ? barWidget(*window_, bar) : nullptr) w->setVisible(shown);
}

void EditorBuiltinsWindow::setTileMode(int mode) {
    static constexpr commands::CommandId kTiling[] = {commands::CommandId::Cascade, commands::CommandId::TileHorz,
                                                      commands::CommandId::TileVert};
    // The mode is clamped to 0..2, choosing Cascade, TileHorz or TileVert; for example, 5 becomes
    // 2 and tiles vertically. It is stored even when there is no router to run the command.
    tileMode_ = std::clamp(mode, 0, 2);
    if (commands::CommandRouter* r = router()) r->executeById(kTiling[tileMode_]);
}

// False when no such part was supplied.
bool EditorBuiltinsWindow::markListShown() { return parts_.markListShown && parts_.markListShown(); }

void EditorBuiltinsWindow::focusMarkList() {
    if (parts_.focusMarkList) parts_.focusMarkList();
}

void EditorBuiltinsWindow::setStatusText(const std::string& utf8) {
    if (window_) window_->statusBar()->showMessage(toQ(utf8));
}

uint32_t EditorBuiltinsWindow::viewId() { return idOf(activeWidget()); }
uint32_t EditorBuiltinsWindow::mainWindowId() { return idOf(window_.data()); }

bool EditorBuiltinsWindow::openFile(const std::string& path, int flags) {
    if (!window_ || !parts_.openFile) return false;
    window_->raise();
    window_->activateWindow();
    // Only bit 0 of flags is passed on; the other bits are ignored.
    return parts_.openFile(path, (flags & 1) != 0);
}

std::optional<std::string> EditorBuiltinsWindow::inputBox(const std::string& prompt, const std::string& caption,
                                                          const std::string& initial) {
    return askScriptInput(window_, prompt, caption, initial);
}

std::optional<std::string> EditorBuiltinsWindow::fileDialog(const std::string& filter, bool save) {
    return askScriptFile(window_, filter, save);
}

int EditorBuiltinsWindow::popupMenu(const std::vector<script::editor::MenuRow>& rows,
                                    const std::function<const std::vector<script::editor::MenuRow>*(int)>& rowsOf,
                                    bool atPointer) {
    QPoint at = QCursor::pos();
    // Without atPointer, the menu goes below the bottom-left of the caret rectangle that the input
    // method reports, in global coordinates. With no active widget it stays at the pointer.
    if (!atPointer) {
        if (EditWidget* w = activeWidget()) {
            const QRect caret = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
            at = w->mapToGlobal(caret.bottomLeft());
        }
    }
    return showScriptMenu(window_, rows, rowsOf, at);
}

bool EditorBuiltinsWindow::keyDown(int virtualKey) {
    // Modifiers and mouse buttons from the toolkit, other keys as they came and went.
    const Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
    // Only 16, 17, 18, 1 and 2 are read live from the toolkit. Any other key comes from keysDown_,
    // so a key pressed while another application was active reads as up.
    switch (virtualKey) {
    case 16: return mods & Qt::ShiftModifier;
    case 17: return mods & Qt::ControlModifier;
    case 18: return mods & Qt::AltModifier;
    case 1: return QGuiApplication::mouseButtons() & Qt::LeftButton;
    case 2: return QGuiApplication::mouseButtons() & Qt::RightButton;
    default: return keysDown_.count(virtualKey) > 0;
    }
}

void EditorBuiltinsWindow::playKeys(const std::vector<KeyStroke>& keys, bool wait) {
    QWidget* target = QApplication::focusWidget();
    if (!target) target = activeWidget();
    if (!target || !window_) return;
    QPointer<QWidget> guard(target);
    for (const KeyStroke& k : keys) {
        Qt::KeyboardModifiers mods;
        if (k.shift) mods |= Qt::ShiftModifier;
        if (k.ctrl) mods |= Qt::ControlModifier;
        if (k.alt) mods |= Qt::AltModifier;
        const QString text = k.text ? QString(QChar::fromLatin1(k.text)) : QString();
        const int key = qtKeyOf(k);
        // The events are queued and handled only when the event loop next runs. The modifiers and
        // text are set per stroke, and a zero character gives empty text.
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, mods, text));
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, mods, text));
    }
    // With wait, the queued events are delivered at once, unless the guard shows the target was
    // destroyed.
    if (wait && guard) QCoreApplication::sendPostedEvents(guard);
}

uint32_t EditorBuiltinsWindow::activateWindow(const std::string& title, const std::string& className) {
    const QString wanted = toQ(title);
    // Takes the first visible top-level widget whose title starts with title and whose class name
    // equals className; an empty value matches any. Returns its id, or 0 when none matches.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (!wanted.isEmpty() && !w->windowTitle().startsWith(wanted)) continue;
        if (!className.empty() && className != w->metaObject()->className()) continue;
        w->raise();
        w->activateWindow();
        return idOf(w);
    }
    return 0;
}

void EditorBuiltinsWindow::inputMethodControl(int mode) {
    EditWidget* w = activeWidget();
    if (!w) return;
    const bool open = w->testAttribute(Qt::WA_InputMethodEnabled);
    bool wanted = open;
    // Mode 0 remembers whether the input method was enabled and turns it off, 1 restores the
    // remembered state, and 2 turns it on. Any other mode leaves it as it is.
    if (mode == 0) {
        imeWasOpen_ = open;
        wanted = false;
    } else if (mode == 1) {
        wanted = imeWasOpen_;
    } else if (mode == 2) {
        wanted = true;
    }
    // Nothing changes when the widget is already in the wanted state. Otherwise the input method
    // is told to query ImEnabled again.
    if (wanted == open) return;
    w->setAttribute(Qt::WA_InputMethodEnabled, wanted);
    QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

}  // namespace tirn::gui
