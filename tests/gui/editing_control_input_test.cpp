// InputCtrl in the real main window: the next key is typed as a control code
// even when the key table binds it to a command (Ctrl+M is MarkLine), and the
// status bar prompts for it meanwhile.
#include <QKeyEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "core/app/string_table.h"
#include "core/commands/command_router.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

using namespace tirn;

class ControlInputTest : public QObject {
    Q_OBJECT
private slots:
    void nextKeyIsTypedAsAControlCode() {
        setCurrentLanguage(UiLanguage::English);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x\n");
        f.close();

        gui::MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        gui::DocumentWindow* doc = gui::openDocumentWindow(w.mdiArea(), path);
        QVERIFY(doc);
        w.router().executeById(58381);  // InputCtrl
        QVERIFY(!w.statusBar()->currentMessage().isEmpty());

        QKeyEvent down(QEvent::KeyPress, Qt::Key_M, Qt::ControlModifier, QString(QChar(13)));
        QApplication::sendEvent(doc->editWidget(), &down);
        QCOMPARE(doc->document().lines().first()->content(), std::string_view("\rx"));
        QVERIFY(!(doc->document().lines().first()->flags & LineBookmark));  // MarkLine did not run
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
    }
};

QTEST_MAIN(ControlInputTest)
#include "editing_control_input_test.moc"
