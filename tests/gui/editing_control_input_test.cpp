// InputCtrl in the real main window: the next key is typed as a control code
// even when the key table binds it to a command (Ctrl+M is MarkLine), and the
// status bar prompts for it meanwhile.
#include <QStatusBar>

#include "core/commands/command_router.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

class ControlInputTest : public QObject {
    Q_OBJECT
private slots:
    void nextKeyIsTypedAsAControlCode() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("a.txt", "x\n");
        QVERIFY(doc);
        g.window.router().executeById(commands::CommandId::InputCtrl);
        QVERIFY(!g.window.statusBar()->currentMessage().isEmpty());

        QKeyEvent down(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier, QString(QChar(13)));
        QApplication::sendEvent(doc->editWidget(), &down);
        QCOMPARE(doc->document().lines().first()->content(), std::string_view("\rx"));
        QVERIFY(!(doc->document().lines().first()->flags & LineBookmark));  // MarkLine did not run
        QVERIFY(g.window.statusBar()->currentMessage().isEmpty());
    }
};

QTEST_MAIN(ControlInputTest)
#include "editing_control_input_test.moc"
