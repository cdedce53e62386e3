// AnothRoll and BothRoll reach the view that was active before this one.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/commands/command_router.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

class ViewPairRollTest : public QObject {
    Q_OBJECT
private slots:
    void rollsTheOtherViewAndBoth() {
        testing::GuiDocuments g;
        const QByteArray lines = QByteArray("line\n").repeated(200);
        gui::DocumentWindow* first = g.open("a.txt", lines);
        gui::DocumentWindow* second = g.open("b.txt", lines);
        QVERIFY(first && second);
        QMdiArea* mdi = g.window.mdiArea();
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
        QCOMPARE(g.window.previousSubWindow(), first->parentWidget());

        struct Step { int command; int firstTop, secondTop; };
        const Step steps[] = {
            {58415, 1, 0},   // AnothRollUp: only the other view moves
            {58413, 2, 1},   // BothRollUp
            {58416, 1, 1},   // AnothRollDown
        };
        for (const Step& s : steps) {
            g.window.router().executeById(uint16_t(s.command));
            QCOMPARE(first->view().topRowNumber(), s.firstTop);
            QCOMPARE(second->view().topRowNumber(), s.secondTop);
        }
    }
};

QTEST_MAIN(ViewPairRollTest)
#include "view_pair_roll_test.moc"
