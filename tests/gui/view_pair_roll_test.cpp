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
        // Two hundred lines give both views room to roll down from their first row.
        const QByteArray lines = QByteArray("line\n").repeated(200);
        gui::DocumentWindow* first = g.open("a.txt", lines);
        gui::DocumentWindow* second = g.open("b.txt", lines);
        QVERIFY(first && second);
        QMdiArea* mdi = g.window.mdiArea();
        // Activating first and then second leaves first as the previously active sub-window, which
        // the next check confirms and the AnothRoll commands act on.
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(first->parentWidget()));
        mdi->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(second->parentWidget()));
        QCOMPARE(g.window.previousSubWindow(), first->parentWidget());

        struct Step { commands::CommandId command; int firstTop, secondTop; };
        // The steps run in order, so the top rows build up: AnothRollUp moves only first from 0 to
        // 1, BothRollUp moves both to 2 and 1, and AnothRollDown brings only first back to 1.
        const Step steps[] = {
            {commands::CommandId::AnothRollUp, 1, 0},   // only the other view moves
            {commands::CommandId::BothRollUp, 2, 1},
            {commands::CommandId::AnothRollDown, 1, 1},
        };
        for (const Step& s : steps) {
            g.window.router().executeById(s.command);
            QCOMPARE(first->view().topRowNumber(), s.firstTop);
            QCOMPARE(second->view().topRowNumber(), s.secondTop);
        }
    }
};

QTEST_MAIN(ViewPairRollTest)
#include "view_pair_roll_test.moc"
