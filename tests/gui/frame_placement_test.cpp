// Document windows open inside the document area, and Cascade keeps them large.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "core/commands/command_id.h"
#include "core/frame/app_context.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

namespace {

bool allInside(QMdiArea* area) {
    const QRect inside(QPoint(0, 0), area->viewport()->size());
    for (QMdiSubWindow* sub : area->subWindowList())
        if (!inside.contains(sub->geometry())) return false;
    return true;
}

}  // namespace

class FramePlacementTest : public QObject {
    Q_OBJECT
private slots:
    void windowsOpenInsideAndCascadeKeepsThemLarge() {
        testing::GuiDocuments g;
        g.window.resize(1000, 700);
        QMdiArea* area = g.window.mdiArea();
        QTRY_VERIFY(area->viewport()->width() > 600);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) QVERIFY(g.open(name, "x\n"));
        QTRY_VERIFY(allInside(area));

        g.window.executeCommand(commands::CommandId::Cascade);
        QVERIFY(allInside(area));
        const QSize s = area->viewport()->size();
        for (QMdiSubWindow* sub : area->subWindowList()) {
            QVERIFY2(sub->width() * 3 >= s.width() * 2 - 100, qPrintable(QString::number(sub->width())));
            QVERIFY2(sub->height() * 3 >= s.height() * 2 - 100, qPrintable(QString::number(sub->height())));
        }
    }
};

QTEST_MAIN(FramePlacementTest)
#include "frame_placement_test.moc"
