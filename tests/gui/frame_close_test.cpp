// Closing the main window over changed documents: every question is asked
// before any window closes, and a Cancel anywhere keeps them all open.
#include <QMdiArea>
#include <QtTest>

#include "core/frame/app_context.h"
#include "tests/support/fake_host.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

class FrameCloseTest : public QObject {
    Q_OBJECT
private slots:
    void cancelAtAnyQuestionKeepsEveryDocumentOpen() {
        struct Case {
            std::deque<int> answers;
            int questions;        // two documents are changed, one is not
            int stillOpen;
        } cases[] = {
            {{IdCancel}, 1, 3},           // Cancel at the first: nothing more is asked
            {{IdNo, IdCancel}, 2, 3},     // Cancel at the second: the first stays open too
            {{IdNo, IdNo}, 2, 0},         // each asked once, then all close
        };
        for (const Case& c : cases) {
            testing::GuiDocuments g;
            testing::FakeHost host;
            g.app.documents.host = &host;
            gui::DocumentWindow* a = g.open("a.txt", "a\n");
            QVERIFY(g.open("b.txt", "b\n"));
            gui::DocumentWindow* third = g.open("c.txt", "c\n");
            QVERIFY(a && third);
            a->document().setModified(true);
            third->document().setModified(true);
            host.answers = c.answers;
            g.window.close();
            QCOMPARE(int(host.shown.size()), c.questions);
            QCOMPARE(int(g.window.mdiArea()->subWindowList().size()), c.stillOpen);
            if (c.stillOpen) {
                // A window closed later on its own asks again.
                host.answers = {IdCancel};
                a->parentWidget()->close();
                QCOMPARE(int(host.shown.size()), c.questions + 1);
            }
        }
    }
};

QTEST_MAIN(FrameCloseTest)
#include "frame_close_test.moc"
