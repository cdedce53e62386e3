// Keys in the main window go through the command table: view commands reach
// the active view, frame commands work with or without a document, two-stroke
// keys swallow their letter, held movement keys repeat as AccCsr says, and
// menus show the keys in force.
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QtTest>

#include "core/frame/app_context.h"
#include "core/app/settings.h"
#include "core/app/string_table.h"
#include "core/commands/command_table.h"
#include "gui/frame/function_key_bar.h"
#include "gui/frame/main_window.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

namespace {

// A stand-in edit view: records the commands it receives and the text typed.
class RecordingView : public QWidget, public commands::ViewTarget {
public:
    std::vector<commands::CommandId> ran;
    QString typed;
    RecordingView() { setFocusPolicy(Qt::StrongFocus); setAttribute(Qt::WA_InputMethodEnabled); }
    bool executeCommand(commands::CommandId id) override {
        if (id == commands::CommandId::SaveFile || id == commands::CommandId::CloseFile) {  // the document's
            ran.push_back(id);
            return true;
        }
        static const commands::CommandTable defaults;   // which commands a view carries out
        const int row = defaults.findById(id);
        if (row < 0 || !defaults.row(size_t(row)).isView()) return false;
        ran.push_back(id);
        return true;
    }

protected:
    void keyPressEvent(QKeyEvent* e) override { typed += e->text(); }
};

// A recording view alone in a shown main window, with the focus; null when
// the window never appeared.
RecordingView* showRecordingView(gui::MainWindow& w) {
    auto* view = new RecordingView;
    w.mdiArea()->addSubWindow(view)->show();
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) return nullptr;
    view->setFocus();
    return view;
}

using tirn::testing::pressKey;

}  // namespace

class FrameKeysTest : public QObject {
    Q_OBJECT
    AppContext app;   // this test's own editor context
private slots:
    void init() { setCurrentLanguage(UiLanguage::English); }

    void keyReachesTheViewThroughTheTable() {
        gui::MainWindow w(app);
        RecordingView* view = showRecordingView(w);
        QVERIFY(view);
        pressKey(view, Qt::Key_Down);
        pressKey(view, Qt::Key_End, Qt::ControlModifier);
        pressKey(view, Qt::Key_A, Qt::NoModifier, "a");
        QCOMPARE(view->ran, (std::vector<commands::CommandId>{commands::CommandId::CsrDown,
                                                              commands::CommandId::TextBot}));
        QCOMPARE(view->typed, QString("a"));  // not a command key: typed
        // A rebound key follows the table.
        auto& table = app.commands;
        const auto saved = table.row(0).keys;
        table.row(0).keys[0] = commands::parseKey("F11");
        pressKey(view, Qt::Key_F11);
        QCOMPARE(view->ran.back(), commands::CommandId::CsrUp);
        // An unbound key is inert: it neither runs a command nor reaches the view.
        const size_t before = view->ran.size();
        pressKey(view, Qt::Key_Up);
        table.row(0).keys = saved;
        QCOMPARE(view->ran.size(), before);
        QCOMPARE(view->typed, QString("a"));
        pressKey(view, Qt::Key_Space, Qt::NoModifier, " ");  // a command key with text and no row
        QCOMPARE(view->typed, QString("a "));
    }

    void twoStrokeKeySwallowsItsLetter() {
        gui::MainWindow w(app);
        RecordingView* view = showRecordingView(w);
        QVERIFY(view);
        pressKey(view, Qt::Key_K, Qt::ControlModifier, QString(QChar(11)));
        QVERIFY(w.keyDispatcher().prefixPending());
        QVERIFY(!view->testAttribute(Qt::WA_InputMethodEnabled));  // no input method meanwhile
        pressKey(view, Qt::Key_L, Qt::NoModifier, "l");
        QVERIFY(!w.keyDispatcher().prefixPending());
        QVERIFY(view->testAttribute(Qt::WA_InputMethodEnabled));
        QCOMPARE(view->ran, std::vector<commands::CommandId>{commands::CommandId::ChangeCase});
        QCOMPARE(view->typed, QString());
        // Ctrl+S is the document's save, reached through the frame.
        pressKey(view, Qt::Key_S, Qt::ControlModifier, QString(QChar(19)));
        QCOMPARE(view->ran.back(), commands::CommandId::SaveFile);
    }

    void withoutADocumentOnlyFrameCommandsRun() {
        gui::MainWindow w(app);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mdiArea()->setFocus();
        pressKey(w.mdiArea(), Qt::Key_Down);  // CsrDown: nothing to move
        QCOMPARE(w.statusCode(), 0);
        pressKey(w.mdiArea(), Qt::Key_F4);    // TileTwo with no second window
        QCOMPARE(w.statusCode(), 5);
        // Alt+F4 is AppExit, a frame command.
        pressKey(w.mdiArea(), Qt::Key_F4, Qt::AltModifier);
        QVERIFY(!w.isVisible());
        QVERIFY(w.isClosed());
    }

    void heldMovementKeysRepeatOnTheViewTimerOnlyWithAccCsr() {
        // The system's auto-repeats of a held Down: with AccCsr off they move the
        // caret each; with it on the view's own timer repeats and they are swallowed.
        for (const int accCsr : {0, 1}) {
            testing::GuiDocuments g;
            g.app.settings.AccCsr = accCsr;
            g.app.settings.CsrBegin = 60000;   // the view's timer never fires in this test
            g.app.settings.CsrInt = 60000;
            gui::DocumentWindow* doc = g.open("held.txt", QByteArray("line\n").repeated(10));
            QVERIFY(doc);
            QWidget* edit = doc->editWidget();
            for (const bool autoRepeat : {false, true, true}) {
                QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), autoRepeat);
                QApplication::sendEvent(edit, &down);
            }
            QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(edit, &up);
            QCOMPARE(doc->view().caret().lineNo, size_t(accCsr ? 1 : 3));
        }
    }

    void menusShowTheFirstKeyAfterATab() {
        gui::MainWindow w(app);
        auto* save = w.findChild<QAction*>("Command57603");
        QVERIFY(save);
        auto* fileMenu = qobject_cast<QMenu*>(w.menuBar()->actions().first()->menu());
        QVERIFY(fileMenu);
        emit fileMenu->aboutToShow();
        QCOMPARE(save->text(), QString("&Save\tCtrl+K^S"));
        auto* windowMenu = qobject_cast<QMenu*>(w.menuBar()->actions().at(4)->menu());
        emit windowMenu->aboutToShow();
        QVERIFY(!w.findChild<QAction*>("Command58467")->isEnabled());  // TileTwo needs two
    }

    void functionKeyBarFollowsModifiers() {
        app.settings.DispFkey = 1;
        gui::MainWindow w(app);
        app.settings.DispFkey = 0;
        auto* bar = w.findChild<gui::FunctionKeyBar*>("FunctionKeyBar");
        QVERIFY(bar);
        QCOMPARE(bar->label(0), QString("Help"));
        QCOMPARE(bar->label(2), QString("FindNext"));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // X11 reports the state before the press; Qt folds the Shift key in.
        QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(w.mdiArea(), &shift);
        QCOMPARE(bar->label(2), QString("FindPrev"));
        // Twelve usable buttons across the window.
        QVERIFY(bar->isVisible());
        QVERIFY(bar->button(11)->isVisible());
        QVERIFY(bar->button(0)->width() > 20);
        // A name too long for its button is shortened at its end, never clipped.
        for (int n = 0; n < 12; ++n) {
            const QToolButton* b = bar->button(n);
            QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) <= b->width());
        }
        const QPoint lastRight = bar->button(11)->mapTo(bar, bar->button(11)->rect().topRight());
        QVERIFY(lastRight.x() < bar->width());
    }

    void frameCommandsFromMenusAndButtons() {
        gui::MainWindow w(app);
        auto* a = new RecordingView;
        auto* b = new RecordingView;
        w.mdiArea()->addSubWindow(a)->show();
        w.mdiArea()->addSubWindow(b)->show();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.mdiArea()->setActiveSubWindow(w.mdiArea()->subWindowList().at(0));
        w.mdiArea()->setActiveSubWindow(w.mdiArea()->subWindowList().at(1));
        QCOMPARE(w.router().executeByName("AnothWin"), commands::ExecResult::Done);
        QCOMPARE(w.mdiArea()->activeSubWindow()->widget(), static_cast<QWidget*>(a));
        w.router().executeByName("TileTwo");  // stacked: both full width
        const auto subs = w.mdiArea()->subWindowList();
        QCOMPARE(subs[0]->width(), w.mdiArea()->viewport()->width());
        QCOMPARE(subs[1]->width(), w.mdiArea()->viewport()->width());
        w.router().executeByName("TileTwo");  // side by side
        QCOMPARE(subs[0]->height(), w.mdiArea()->viewport()->height());
    }
};

QTEST_MAIN(FrameKeysTest)
#include "frame_keys_test.moc"
