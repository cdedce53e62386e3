// Document windows open maximised as the Maximized setting says; a project's
// windows come back as they were saved whatever that setting is; and a
// document shown in two windows is kept and reopened once.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "core/app/data_folder.h"
#include "core/app/startup/project_entries.h"
#include "core/app/userdata/project_file.h"
#include "core/commands/command_id.h"
#include "core/frame/app_context.h"
#include "core/app/userdata/user_data.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_placement.h"
#include "gui/app/startup_editor.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "tests/support/fake_host.h"
#include "tests/support/gui_documents.h"

using namespace tirn;
using commands::CommandId;

namespace {

// A user data folder for one start: its INI, and files to open.
struct Home {
    QTemporaryDir dir;
    std::string path = dir.path().toStdString() + "/";

    explicit Home(const std::string& settings) {
        qputenv("TIRNHOME", dir.path().toUtf8());
        std::ofstream(dataFilePath(path, runningProgramPath(), DataFile::Ini)) << "[Options]\n" << settings;
        for (const char* name : {"a.txt", "b.txt"}) std::ofstream(path + name) << name << "\n";
    }
    std::string writeProject(const std::string& name, const userdata::ProjectFile& project) const {
        std::ofstream(path + name, std::ios::binary) << userdata::formatProjectFile(project).bytes;
        return path + name;
    }
};

// A started editor, closed and deleted at the end of the test.
struct Started {
    testing::FakeHost host;
    AppContext context;
    gui::EditorStartup startup{host, context};
    gui::MainWindow* main = nullptr;

    bool start(const std::vector<std::string>& args) {
        if (!startup.start(args)) return false;
        main = startup.window();
        return QTest::qWaitForWindowExposed(main);
    }
    ~Started() {
        if (!main) return;
        main->close();
        startup.finish();
        delete main;
    }
    QList<QMdiSubWindow*> subs() const { return main->mdiArea()->subWindowList(QMdiArea::CreationOrder); }
};

startup::ProjectDocument entryFor(const std::string& path, QRect r, int32_t showCmd) {
    startup::ProjectDocument e;
    e.path = path;
    e.placement = gui::placementOf(r, showCmd);
    return e;
}

userdata::ProjectFile projectOf(const std::vector<startup::ProjectDocument>& entries, int active) {
    userdata::ProjectFile p;
    p.mainPlacement.right = 900;
    p.mainPlacement.bottom = 700;
    for (const auto& e : entries) p.entries.push_back(startup::projectEntryOf(e));
    p.activeIndex = active;
    return p;
}

// Two windows, a.txt and b.txt (the active one, shown as `showB`), at their own rectangles.
const QRect kRectA(10, 12, 300, 200), kRectB(40, 44, 350, 230);
std::string twoWindowProject(const Home& home, const std::string& name, int32_t showB) {
    return home.writeProject(name, projectOf({entryFor(home.path + "a.txt", kRectA, userdata::kShowNormal),
                                              entryFor(home.path + "b.txt", kRectB, showB)}, 1));
}

}  // namespace

class StartupWindowStatesTest : public QObject {
    Q_OBJECT
private slots:
    void newWindowsOpenMaximisedAsTheSettingSays() {
        for (int maximized : {1, 0}) {
            Home home("Maximized=" + std::to_string(maximized) + "\n");
            Started e;
            // The opened file, then a new document: each opens as the setting says
            // (the one behind is the area's to restore, as Qt and MDI do).
            QVERIFY(e.start({home.path + "a.txt"}));
            QCOMPARE(e.subs().size(), 1);
            QCOMPARE(e.subs()[0]->isMaximized(), maximized == 1);
            QCOMPARE(e.main->router().executeById(CommandId::NewFile), commands::ExecResult::Done);
            QCOMPARE(e.subs().size(), 2);
            QCOMPARE(e.subs()[1]->isMaximized(), maximized == 1);
        }
    }

    void aProjectRestoresTheStatesItWasSavedWith() {
        Home home("Maximized=1\n");
        Started e;
        QVERIFY(e.start({"/W", twoWindowProject(home, "normal.prf", userdata::kShowNormal)}));
        QCOMPARE(e.subs().size(), 2);
        QCOMPARE(e.subs()[0]->isMaximized(), false);
        QCOMPARE(e.subs()[1]->isMaximized(), false);
        QCOMPARE(e.subs()[0]->geometry(), kRectA);
        QCOMPARE(e.subs()[1]->geometry(), kRectB);
        QCOMPARE(e.main->mdiArea()->activeSubWindow(), e.subs()[1]);
    }

    void aProjectSavedMaximisedComesBackMaximised() {
        Home home("Maximized=0\n");
        Started e;
        QVERIFY(e.start({"/W", twoWindowProject(home, "max.prf", userdata::kShowMaximized)}));
        QCOMPARE(e.subs().size(), 2);
        QMdiSubWindow* active = e.main->mdiArea()->activeSubWindow();
        QVERIFY(active);
        QVERIFY(active->isMaximized());
        QCOMPARE(qobject_cast<gui::DocumentWindow*>(active->widget())->document().path(), home.path + "b.txt");
    }

    void aDocumentInTwoWindowsIsListedOnce() {
        testing::GuiDocuments g;
        gui::DocumentWindow* a = g.open("a.txt", "a\n");
        QVERIFY(g.open("b.txt", "b\n"));
        g.window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(a->parentWidget()));
        QVERIFY(g.window.executeCommand(CommandId::NewWindow));
        QCOMPARE(gui::documentWindowsOf(&g.window).size(), size_t(3));
        // Made first, then b, then the second window on a, which is active:
        // it stands for a, in a's place.
        const std::vector<gui::DocumentWindow*> listed = gui::oneWindowPerDocument(&g.window);
        QCOMPARE(listed.size(), size_t(2));
        QCOMPARE(&listed[0]->document(), &a->document());
        QVERIFY(listed[0] != a);
        QCOMPARE(QString::fromStdString(listed[1]->document().path()).endsWith("b.txt"), true);
    }

    void aProjectSavedWithTwoWindowsOnAFileKeepsAndOpensItOnce() {
        Home home("Maximized=0\n");
        std::string workspace;
        {
            Started e;
            QVERIFY(e.start({home.path + "a.txt"}));
            QCOMPARE(e.main->router().executeById(CommandId::NewWindow), commands::ExecResult::Done);
            QCOMPARE(e.subs().size(), 2);
            QCOMPARE(e.main->router().executeById(CommandId::Break), commands::ExecResult::Done);   // Save Work & Exit
            workspace = e.context.store.getString("Others", "CurrProj", "");
        }
        QVERIFY(!workspace.empty());
        std::string bytes;
        QVERIFY(userdata::readSmallFile(workspace, bytes, userdata::kProjectMaxBytes));
        const userdata::ProjectReadResult read = userdata::parseProjectFile(bytes);
        QVERIFY(read.ok);
        QCOMPARE(read.project.entries.size(), size_t(1));

        // A project that lists one file twice (as earlier versions saved one) opens it once.
        const QRect r(20, 20, 300, 200);
        const std::string twice = home.writeProject(
            "twice.prf", projectOf({entryFor(home.path + "a.txt", r, userdata::kShowNormal),
                                    entryFor(home.path + "b.txt", r, userdata::kShowNormal),
                                    entryFor(home.path + "a.txt", r, userdata::kShowNormal)}, 2));
        Started e;
        QVERIFY(e.start({"/W", twice}));
        QCOMPARE(e.subs().size(), 2);
        QCOMPARE(qobject_cast<gui::DocumentWindow*>(e.main->mdiArea()->activeSubWindow()->widget())->document().path(),
                 home.path + "a.txt");
    }
};

QTEST_MAIN(StartupWindowStatesTest)
#include "startup_window_states_test.moc"
