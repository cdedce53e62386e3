// The main window's life around its documents: every closing handler runs,
// the recent-file list on the File menu keeps MRUFiles entries and opens them,
// the code menus show the active document's codes, a handed-over file opens
// with its file history, commands without a handler are greyed, user menus
// stand on the menu bar, the text font follows the settings, and a document
// shows in a second window or a split pane.
#include <QDialog>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "core/frame/app_context.h"
#include "core/app/settings.h"
#include "core/app/string_table.h"
#include "core/platform/character_code.h"
#include "core/app/settings_store.h"
#include "core/app/userdata/user_data.h"
#include "gui/app/font_resolver.h"
#include "gui/frame/function_key_bar.h"
#include "gui/frame/main_window.h"
#include "tests/support/fake_host.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

namespace {

QMenu* topMenu(gui::MainWindow& w, int index) { return w.menuBar()->actions().at(index)->menu(); }

QMenu* subMenu(QMenu* parent, const QString& text) {
    for (QAction* a : parent->actions())
        if (a->menu() && a->text() == text) return a->menu();
    return nullptr;
}

// Which of the menu's items carry a check mark, by command id.
QList<int> checkedIds(QMenu* menu) {
    emit menu->aboutToShow();
    QList<int> ids;
    for (QAction* a : menu->actions())
        if (a->isChecked()) ids << a->data().toInt();
    return ids;
}

// Opens a popup the way a user does, so its dynamic items are rebuilt.
QList<QAction*> itemsWithIds(QMenu* menu, commands::CommandRange family) {
    emit menu->aboutToShow();
    QList<QAction*> found;
    for (QAction* a : menu->actions())
        if (a->data().isValid() && family.contains(commands::commandFromNumber(a->data().toInt()))) found << a;
    return found;
}

// Menu items hold their command's number.
int number(commands::CommandId id) { return commands::commandNumber(id); }

}  // namespace

class FrameWindowTest : public QObject {
    Q_OBJECT
    AppContext app;   // this test's own editor context
private slots:
    void init() { setCurrentLanguage(UiLanguage::English); }

    void everyClosingHandlerRunsInOrder() {
        gui::MainWindow w(app);
        QStringList ran;
        w.addClosingHandler([&] { ran << "scripts"; });
        w.setClosingHandler([&] { ran << "project"; });  // the older name adds too
        w.addClosingHandler({});                         // an empty one is ignored
        w.show();
        QVERIFY(w.close());
        QCOMPARE(ran, (QStringList{"scripts", "project"}));
    }

    void residentStartWithoutATrayShowsTheWindow() {
        const int saved = app.settings.Resident;
        app.settings.Resident = 1;
        gui::MainWindow w(app);  // offscreen has no notification area
        app.settings.Resident = saved;
        QVERIFY(!w.isResident());
        QVERIFY(!w.startInNotificationArea());
        QVERIFY(w.isVisible());
    }

    void barLayoutIsRestoredExceptOnTheFirstRun() {
        const std::string saved = app.settings.BarState;
        {
            gui::MainWindow before(app);
            before.addToolBar(Qt::LeftToolBarArea, before.findChild<QToolBar*>("FindToolBar"));
            app.settings.BarState = before.saveState().toBase64().toStdString();
        }
        gui::MainWindow w(app);
        auto* find = w.findChild<QToolBar*>("FindToolBar");
        QCOMPARE(w.toolBarArea(find), Qt::TopToolBarArea);
        w.applyBarLayout(false);
        QCOMPARE(w.toolBarArea(find), Qt::LeftToolBarArea);
        w.applyBarLayout(true);  // the first run: the default layout
        QCOMPARE(w.toolBarArea(find), Qt::TopToolBarArea);
        app.settings.BarState = saved;
    }

    void recentFilesKeepMruFilesEntriesAndOpenThem() {
        const int saved = app.settings.MRUFiles;
        app.settings.MRUFiles = 2;
        gui::MainWindow w(app);
        app.settings.MRUFiles = saved;
        QStringList opened;
        bool opens = true;
        w.setFileOpener([&](const QString& p) { opened << p; return opens; });
        QMenu* file = topMenu(w, 0);
        QVERIFY(itemsWithIds(file, commands::kRecentFileCommands).isEmpty());

        for (const char* p : {"/tmp/a.txt", "/tmp/R&D.txt", "/tmp/c.txt"}) w.addRecentFile(p);
        auto items = itemsWithIds(file, commands::kRecentFileCommands);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QString("&1 /tmp/c.txt"));
        QCOMPARE(items[1]->text(), QString("&2 /tmp/R&&D.txt"));
        items = itemsWithIds(file, commands::kRecentFileCommands);  // opening again does not pile up
        QCOMPARE(items.size(), 2);

        items[1]->trigger();  // opens and moves to the head
        QCOMPARE(opened, QStringList{"/tmp/R&D.txt"});
        QCOMPARE(w.recentFiles().entries().front(), std::string("/tmp/R&D.txt"));

        opens = false;  // a file that no longer opens leaves the list
        itemsWithIds(file, commands::kRecentFileCommands)[0]->trigger();
        QCOMPARE(w.recentFiles().entries(), std::vector<std::string>{"/tmp/c.txt"});
    }

    void handedOverFilesTakeTheDocumentsOpenDecisions() {
        // No start-up has installed an opener: the window's own opens as the menu does.
        testing::GuiDocuments g;
        const QString path = g.dir.filePath("kept.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("one\ntwo\nthree\n");
        f.close();
        userdata::FileHistoryEntry record;
        record.path = QFile::encodeName(path).toStdString();
        record.caretLine = 2;
        record.caretColumn = 1;
        record.codeChoice = CodeChoice::Euc;
        g.app.userData.history.files.append(record);
        g.app.settings.Remember = 1;

        g.window.handOver({path}, g.dir.path());
        g.window.handOver({path}, g.dir.path());  // already open: it comes to the front, no second window
        QCOMPARE(g.window.mdiArea()->subWindowList().size(), 1);
        auto* doc = qobject_cast<gui::DocumentWindow*>(g.window.mdiArea()->activeSubWindow()->widget());
        QVERIFY(doc);
        QCOMPARE(doc->view().caret().lineNo, size_t(2));  // the caret where it was left
        QCOMPARE(doc->view().caret().offset, size_t(1));
        QCOMPARE(doc->document().codeChoice, CodeChoice::Euc);  // the code forced last time
        QVERIFY(!doc->document().readOnly());

        // Remember off: the same record, but the file opens at its top.
        g.window.mdiArea()->closeAllSubWindows();
        QTRY_VERIFY(g.window.mdiArea()->subWindowList().isEmpty());
        g.app.settings.Remember = 0;
        g.window.handOver({path}, g.dir.path());
        doc = qobject_cast<gui::DocumentWindow*>(g.window.mdiArea()->activeSubWindow()->widget());
        QVERIFY(doc);
        QCOMPARE(doc->view().caret().lineNo, size_t(0));
        QCOMPARE(doc->document().codeChoice, CodeChoice::Euc);
    }

    void commandsWithoutAHandlerAreGreyed() {
        testing::GuiDocuments g;
        QVERIFY(g.open("a.txt", "abc\n"));
        // Print has no handler in this version; Save, Cut and the caret keys have.
        const auto state = [&](commands::CommandId id) { return g.window.router().stateOf(id).enabled; };
        QVERIFY(!state(commands::CommandId::Print));
        QVERIFY(state(commands::CommandId::SaveFile));
        QVERIFY(state(commands::CommandId::CsrUp));
        QVERIFY(state(commands::CommandId::TileHorz));
        // A handler another part registers answers for its own ids.
        QVERIFY(!state(commands::CommandId::Grep));
        const auto isGrep = [](commands::CommandId id) { return id == commands::CommandId::Grep; };
        g.window.addCommandHandler(isGrep, isGrep);
        QVERIFY(state(commands::CommandId::Grep));

        QMenu* file = topMenu(g.window, 0);
        emit file->aboutToShow();
        QAction* print = g.window.findChild<QAction*>(QString("Command%1").arg(number(commands::CommandId::Print)));
        QAction* save = g.window.findChild<QAction*>(QString("Command%1").arg(number(commands::CommandId::SaveFile)));
        QVERIFY(print && save);
        QVERIFY(!print->isEnabled());
        QVERIFY(save->isEnabled());
        // The toolbar's Print button too.
        bool buttonSeen = false;
        for (QToolBar* bar : g.window.findChildren<QToolBar*>())
            for (QAction* a : bar->actions())
                if (a->data().toInt() == number(commands::CommandId::Print)) {
                    buttonSeen = true;
                    QVERIFY(!a->isEnabled());
                }
        QVERIFY(buttonSeen);
    }

    void userMenusAddedToTheMenuBarStandBeforeHelp() {
        const AppSettings saved = app.settings;
        app.settings.MenuAdd[1] = 1;
        app.settings.MenuItem[1] = "&Mine";
        app.settings.MenuAdd[3] = 1;   // untitled: it goes by its command's name
        gui::MainWindow w(app);
        app.settings = saved;
        w.setUserMenuSource([](int n) {
            return n == 2 ? gui::MainWindow::UserMenu{{"&Status Bar", number(commands::CommandId::ViewStatusBar)},
                                                      {"", 0xFFFF}}
                          : gui::MainWindow::UserMenu{};
        });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<QAction*> bar = w.menuBar()->actions();
        QVERIFY(bar.size() >= 3);
        QCOMPARE(bar[bar.size() - 3]->text(), QString("&Mine"));
        QCOMPARE(bar[bar.size() - 2]->text(), QString("Menu4"));
        QMenu* mine = bar[bar.size() - 3]->menu();
        emit mine->aboutToShow();
        QCOMPARE(mine->actions().size(), 2);
        QVERIFY(mine->actions()[1]->isSeparator());
        QVERIFY(w.statusBar()->isVisible());
        mine->actions()[0]->trigger();   // runs its command
        QVERIFY(!w.statusBar()->isVisible());
        app.settings = saved;   // the toggle kept its setting
    }

    void newWindowAndSplitShowOneDocument() {
        testing::GuiDocuments g;
        testing::FakeHost host;
        g.app.documents.host = &host;
        gui::DocumentWindow* a = g.open("a.txt", "one\ntwo\n");
        QVERIFY(a);
        a->view().goTo(1, 1);
        g.window.router().executeById(commands::CommandId::NewWindow);
        QCOMPARE(g.window.mdiArea()->subWindowList().size(), 2);
        auto* b = qobject_cast<gui::DocumentWindow*>(g.window.mdiArea()->activeSubWindow()->widget());
        QVERIFY(b && b != a);
        QCOMPARE(&b->document(), &a->document());
        QCOMPARE(b->view().caret().lineNo, size_t(1));
        testing::pressKey(b->editWidget(), Qt::Key_X, Qt::NoModifier, "x");   // typed in one, seen in both
        QCOMPARE(a->document().lines().lineAt(1)->content(), std::string_view("txwo"));

        // Split: a second pane on the same text in the same window; again, it goes.
        g.window.router().executeById(commands::CommandId::Split);
        QVERIFY(b->splitWidget());
        QCOMPARE(&b->splitWidget()->view().document(), &b->document());
        QCOMPARE(b->splitWidget()->view().caret().lineNo, size_t(1));
        g.window.router().executeById(commands::CommandId::Split);
        QVERIFY(!b->splitWidget());

        // Closing one of the two windows asks nothing; the last one asks about the change.
        qobject_cast<QMdiSubWindow*>(b->parentWidget())->close();
        QVERIFY(host.shown.empty());
        QCOMPARE(a->document().lines().lineAt(1)->content(), std::string_view("txwo"));
        host.answers.push_back(IdNo);
        qobject_cast<QMdiSubWindow*>(a->parentWidget())->close();
        QCOMPARE(host.shown.size(), size_t(1));
        g.app.documents.host = nullptr;
    }

    void trayMenuHasNewTypesAndARecentFolderOpensTheDialogThere() {
        QTemporaryDir dir;
        gui::MainWindow w(app);
        w.setRecentFolderSource([&] { return QStringList{dir.path()}; });
        auto* tray = w.findChild<QMenu*>("TrayMenu");
        QVERIFY(tray);
        emit tray->aboutToShow();
        QMenu* newTypes = subMenu(tray, "&New");
        QVERIFY(newTypes);
        QStringList texts;
        for (QAction* a : newTypes->actions()) texts << a->text();
        QCOMPARE(texts, QStringList({"&Generic Text", "&C Program Type", "&HTML Text"}));

        // A recent folder becomes the current one and the open dialog starts there.
        const QString before = QDir::currentPath();
        QString currentWhileShown;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            currentWhileShown = QDir::currentPath();
            dialog->reject();
        });
        poll.start();
        w.router().executeById(commands::kRecentFolderCommands.at(0));
        poll.stop();
        QDir::setCurrent(before);
        QCOMPARE(QDir(currentWhileShown).canonicalPath(), QDir(dir.path()).canonicalPath());
    }

    void codeMenusFollowTheActiveDocument() {
        testing::GuiDocuments g;
        QMenu* edit = topMenu(g.window, 1);
        QMenu* codes = subMenu(edit, "Character Code (&K)");
        QMenu* returns = subMenu(edit, "Return Code (&W)");
        QVERIFY(codes && returns);
        emit codes->aboutToShow();
        QCOMPARE(codes->actions().size(), 1 + 7);  // the marker and seven codes
        QVERIFY(!codes->actions().last()->isEnabled());  // no document

        gui::DocumentWindow* doc = g.open("a.txt", "abc\r\n");
        QVERIFY(doc);
        Document& d = doc->document();
        d.characterCode = CharacterCode::Euc;
        d.returnCode = ReturnCode::LF;
        QCOMPARE(checkedIds(codes), QList<int>{number(commands::CommandId::CodeEucLf)});  // EUC-JP (EOL=LF)
        QCOMPARE(checkedIds(returns), QList<int>{number(commands::CommandId::ReturnLF)});

        // Picking items changes the document; the marks follow on the next opening.
        auto pick = [&](QMenu* m, commands::CommandId id) {
            emit m->aboutToShow();
            for (QAction* a : m->actions())
                if (a->data().toInt() == number(id)) a->trigger();
        };
        pick(returns, commands::CommandId::ReturnCRLF);
        QCOMPARE(d.returnCode, ReturnCode::CRLF);
        QCOMPARE(checkedIds(codes), QList<int>{number(commands::CommandId::CodeEuc)});  // EUC (EOL=Default)
        pick(codes, commands::CommandId::CodeUtf8);
        QCOMPARE(d.characterCode, CharacterCode::Utf8);
        QCOMPARE(checkedIds(codes), QList<int>{number(commands::CommandId::CodeUtf8)});

        // ReOpen reads the file again; the caret keeps its line as far as the text reaches.
        QFile changed(g.dir.filePath("a.txt"));
        QVERIFY(changed.open(QIODevice::WriteOnly));
        changed.write("one\ntwo\nthree\n");
        changed.close();
        doc->view().goTo(0, 2);
        g.window.router().executeById(commands::CommandId::ReOpen);
        QCOMPARE(d.lines().first()->content(), std::string_view("one"));
        QCOMPARE(d.lines().lineCount(), size_t(4));
        QCOMPARE(doc->view().caret().offset, size_t(2));
        QVERIFY(doc->view().caret().line == d.lines().first());

        // Read-only mode toggles and shows its mark.
        QAction* lock = g.window.findChild<QAction*>("Command58462");
        QVERIFY(lock);
        lock->trigger();
        QVERIFY(d.readOnly());
        emit edit->aboutToShow();
        QVERIFY(lock->isChecked());
    }

    void textFontFollowsTheSettingsAndAReload() {
        testing::GuiDocuments g;
        g.app.settings.TextFont = {"DejaVu Sans Mono", 20, 0};
        gui::DocumentWindow* doc = g.open("a.txt", "abc\n");
        QVERIFY(doc);
        const QFont shown = doc->editWidget()->textFont();
        QCOMPARE(shown.family(), gui::resolveFontFamily(g.app.settings.TextFont, gui::FontRole::Text, 1252));
        QCOMPARE(shown.pixelSize(), 20);
        const int rowHeight = doc->view().metrics().rowHeight;

        // Another editor wrote a taller Japanese face; the reload applies it to the open view.
        QTemporaryDir dir;
        const QString ini = dir.filePath("Tirn.INI");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Fonts]\nTextFont=\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e\nTextFontHeight=32\n");
        f.close();
        g.app.store.open(ini.toStdString());
        g.app.store.endStartup();
        g.app.documents.settings.ansiCodePage = 932;
        g.window.router().executeById(commands::CommandId::ReloadSettings);
        const QFont reloaded = doc->editWidget()->textFont();
        QCOMPARE(reloaded.pixelSize(), 32);
        QCOMPARE(reloaded.family(), gui::resolveFontFamily(g.app.settings.TextFont, gui::FontRole::Text, 932));
        QVERIFY(doc->view().metrics().rowHeight > rowHeight);
    }

    void reloadRebuildsTheBarsFromTheIni() {
        QTemporaryDir dir;
        const QString ini = dir.filePath("Tirn.INI");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Settings]\nFkeyMode=1\n[Options]\nStatBar=0\nDispFkey=1\nBigButton=1\n"
                "ToolBar1=1\nToolBar2=0\n[Others]\nBarFile=1\n");
        f.close();
        const AppSettings saved = app.settings;
        app.store.open(ini.toStdString());
        app.store.endStartup();

        gui::MainWindow w(app);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.router().executeById(commands::CommandId::ReloadSettings);  // what another editor asks after changing the INI
        auto* file = w.findChild<QToolBar*>("FileToolBar");
        auto* edit = w.findChild<QToolBar*>("EditToolBar");
        QVERIFY(file && edit);
        QVERIFY(file->isVisible());
        QVERIFY(!edit->isVisible());
        QVERIFY(!w.statusBar()->isVisible());
        QCOMPARE(file->iconSize(), QSize(24, 24));
        int shown = 0;
        for (QAction* a : file->actions()) shown += a->isVisible();
        QCOMPARE(shown, 1);  // BarFile=1: the first button only
        auto* keys = w.findChild<gui::FunctionKeyBar*>();
        QVERIFY(keys && keys->isVisible());

        // The View menu's choice is written at once, so the next reload keeps it.
        w.router().executeById(commands::CommandId::ViewStatusBar);
        QVERIFY(w.statusBar()->isVisible());
        w.reloadSettings();
        QVERIFY(w.statusBar()->isVisible());

        app.store.open("");
        app.settings = saved;
    }
};

QTEST_MAIN(FrameWindowTest)
#include "frame_window_test.moc"
