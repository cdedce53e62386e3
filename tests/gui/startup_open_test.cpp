// Opening files at start-up with their history records: the caret goes back
// where the file was left, that row is brought to the middle of the window,
// and the view takes the record's auto-format column when it is a valid one;
// with a project open, the menu items that close it name its file; /G opens
// find in files once the editor has started.
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QApplication>
#include <QtTest>

#include <fstream>

#include "core/frame/app_context.h"
#include "core/app/data_folder.h"
#include "core/app/settings.h"
#include "core/app/startup/project_entries.h"
#include "core/app/userdata/project_file.h"
#include "gui/app/startup_editor.h"
#include "gui/frame/main_window.h"
#include "gui/search/grep_dialog.h"
#include "gui/view/document_window.h"
#include "tests/support/fake_host.h"

using namespace tirn;

namespace {

gui::DocumentWindow* windowOf(gui::MainWindow* main, const std::string& path) {
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList())
        if (auto* w = qobject_cast<gui::DocumentWindow*>(sub->widget()); w && w->document().path() == path) return w;
    return nullptr;
}

}  // namespace

class StartupOpenTest : public QObject {
    Q_OBJECT
    AppContext app;   // this test's own editor context
private slots:
    void rememberedCaretIsCentredWithItsAutoFormatColumn() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string home = dir.path().toStdString() + "/";
        qputenv("TIRNHOME", dir.path().toUtf8());
        const std::string longFile = home + "long.txt", shortFile = home + "short.txt";
        {
            std::ofstream out(longFile);
            for (int i = 0; i < 400; ++i) out << "line " << i << "\n";
            std::ofstream(shortFile) << "one\ntwo\nthree\n";
        }
        {
            // Five blocks of 32 lines come before the file records.
            std::ofstream hst(dataFilePath(home, runningProgramPath(), DataFile::History));
            for (int i = 0; i < 160; ++i) hst << "\n";
            hst << longFile << "\t150:3,8,80,40/0,0/0,0/0,-1\n";
            hst << shortFile << "\t2:1,8,80,500/0,0/0,0/0,-1\n";   // a column no setting allows
        }
        testing::FakeHost host;
        gui::EditorStartup startup(host, app);
        QVERIFY(startup.start({shortFile, longFile}));
        gui::MainWindow* main = startup.window();
        QVERIFY(QTest::qWaitForWindowExposed(main));

        gui::DocumentWindow* remembered = windowOf(main, longFile);
        QVERIFY(remembered);
        view::EditView& view = remembered->view();
        QCOMPARE(view.caret().lineNo, size_t(150));
        QCOMPARE(view.caret().offset, size_t(3));
        QCOMPARE(view.options().autoSplitCol, 40);
        // Centred once the window has its size (no wrapping here: one row a line).
        QTRY_VERIFY(view.visibleRows() > 4);
        QTRY_COMPARE(view.caretWindowRow(), view.visibleRows() / 2);

        gui::DocumentWindow* other = windowOf(main, shortFile);
        QVERIFY(other);
        QCOMPARE(other->view().caret().lineNo, size_t(2));
        QCOMPARE(other->view().options().autoSplitCol, app.settings.AutoSplitCol);
        QVERIFY(host.shown.empty());

        main->close();
        startup.finish();
        delete main;
    }

    void projectMenuItemsNameTheOpenProject() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string home = dir.path().toStdString() + "/";
        qputenv("TIRNHOME", dir.path().toUtf8());
        std::ofstream(home + "one.txt") << "one\n";
        userdata::ProjectFile project;
        project.mainPlacement.right = 800;
        project.mainPlacement.bottom = 600;
        startup::ProjectDocument one;
        one.path = home + "one.txt";
        project.entries.push_back(startup::projectEntryOf(one));
        project.activeIndex = 0;
        std::ofstream(home + "work.prf", std::ios::binary) << userdata::formatProjectFile(project).bytes;

        testing::FakeHost host;
        AppContext context;   // a start of its own: nothing of the first start's host
        gui::EditorStartup startup(host, context);
        QVERIFY(startup.start({"/W", home + "work"}));
        gui::MainWindow* main = startup.window();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QVERIFY(windowOf(main, home + "one.txt"));
        QMenu* file = main->menuBar()->actions().at(0)->menu();
        emit file->aboutToShow();
        for (commands::CommandId id : {commands::CommandId::CloseProject, commands::CommandId::Break}) {
            auto* item = main->findChild<QAction*>(QString("Command%1").arg(commands::commandNumber(id)));
            QVERIFY(item);
            QVERIFY2(item->text().section('\t', 0, 0).endsWith(" [work.prf]"), qPrintable(item->text()));
        }
        main->close();
        startup.finish();
        delete main;
    }

    void slashGOpensFindInFilesAfterStartUp() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        qputenv("TIRNHOME", dir.path().toUtf8());
        bool grepShown = false;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<gui::GrepDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            grepShown = true;
            dialog->reject();
        });
        poll.start();
        testing::FakeHost host;
        AppContext context;   // a start of its own: nothing of the first start's host
        gui::EditorStartup startup(host, context);
        QVERIFY(startup.start({"/G"}));
        gui::MainWindow* main = startup.window();
        QTRY_VERIFY(grepShown);
        main->close();
        startup.finish();
        delete main;
    }
};

QTEST_MAIN(StartupOpenTest)
#include "startup_open_test.moc"
