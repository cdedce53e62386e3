// AnothRoll and BothRoll reach the view that was active before this one.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

#include "core/app/string_table.h"
#include "core/commands/command_router.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

using namespace tirn;

class ViewPairRollTest : public QObject {
    Q_OBJECT
private slots:
    void rollsTheOtherViewAndBoth() {
        setCurrentLanguage(UiLanguage::English);
        QTemporaryDir dir;
        auto makeFile = [&](const char* name) {
            const QString path = dir.filePath(name);
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            for (int i = 0; i < 200; ++i) f.write("line\n");
            return path;
        };
        gui::MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        gui::DocumentWindow* first = gui::openDocumentWindow(w.mdiArea(), makeFile("a.txt"));
        gui::DocumentWindow* second = gui::openDocumentWindow(w.mdiArea(), makeFile("b.txt"));
        QVERIFY(first && second);
        w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
        w.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
        QCOMPARE(w.previousSubWindow(), first->parentWidget());

        w.router().executeById(58415);  // AnothRollUp: only the other view moves
        QCOMPARE(first->view().topRowNumber(), 1);
        QCOMPARE(second->view().topRowNumber(), 0);
        w.router().executeById(58413);  // BothRollUp
        QCOMPARE(first->view().topRowNumber(), 2);
        QCOMPARE(second->view().topRowNumber(), 1);
        w.router().executeById(58416);  // AnothRollDown
        QCOMPARE(first->view().topRowNumber(), 1);
        QCOMPARE(second->view().topRowNumber(), 1);
    }
};

QTEST_MAIN(ViewPairRollTest)
#include "view_pair_roll_test.moc"
