// The main window's life around its documents: every closing handler runs,
// the recent-file list on the File menu keeps MRUFiles entries and opens them.
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "core/app/settings.h"
#include "core/app/string_table.h"
#include "gui/frame/main_window.h"

using namespace tirn;

namespace {

QMenu* topMenu(gui::MainWindow& w, int index) { return w.menuBar()->actions().at(index)->menu(); }

// Opens a popup the way a user does, so its dynamic items are rebuilt.
QList<QAction*> itemsWithIds(QMenu* menu, int first, int count) {
    emit menu->aboutToShow();
    QList<QAction*> found;
    for (QAction* a : menu->actions())
        if (a->data().isValid() && a->data().toInt() >= first && a->data().toInt() < first + count)
            found << a;
    return found;
}

}  // namespace

class FrameWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { setCurrentLanguage(UiLanguage::English); }

    void everyClosingHandlerRunsInOrder() {
        gui::MainWindow w;
        QStringList ran;
        w.addClosingHandler([&] { ran << "scripts"; });
        w.setClosingHandler([&] { ran << "project"; });  // the older name adds too
        w.addClosingHandler({});                         // an empty one is ignored
        w.show();
        QVERIFY(w.close());
        QCOMPARE(ran, (QStringList{"scripts", "project"}));
    }

    void recentFilesKeepMruFilesEntriesAndOpenThem() {
        const int saved = appSettings().MRUFiles;
        appSettings().MRUFiles = 2;
        gui::MainWindow w;
        appSettings().MRUFiles = saved;
        QStringList opened;
        bool opens = true;
        w.setFileOpener([&](const QString& p) { opened << p; return opens; });
        QMenu* file = topMenu(w, 0);
        QVERIFY(itemsWithIds(file, 57616, 16).isEmpty());

        for (const char* p : {"/tmp/a.txt", "/tmp/R&D.txt", "/tmp/c.txt"}) w.addRecentFile(p);
        auto items = itemsWithIds(file, 57616, 16);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0]->text(), QString("&1 /tmp/c.txt"));
        QCOMPARE(items[1]->text(), QString("&2 /tmp/R&&D.txt"));
        items = itemsWithIds(file, 57616, 16);  // opening again does not pile up
        QCOMPARE(items.size(), 2);

        items[1]->trigger();  // opens and moves to the head
        QCOMPARE(opened, QStringList{"/tmp/R&D.txt"});
        QCOMPARE(w.recentFiles().entries().front(), std::string("/tmp/R&D.txt"));

        opens = false;  // a file that no longer opens leaves the list
        itemsWithIds(file, 57616, 16)[0]->trigger();
        QCOMPARE(w.recentFiles().entries(), std::vector<std::string>{"/tmp/c.txt"});
    }
};

QTEST_MAIN(FrameWindowTest)
#include "frame_window_test.moc"
