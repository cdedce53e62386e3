// The status bar follows the active edit view: the document's character code
// and the code at the caret, which moves with keys routed through the table.
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtTest>

#include "core/app/string_table.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

using namespace tirn;

class FrameStatusTest : public QObject {
    Q_OBJECT
private slots:
    void codePanesFollowTheCaret() {
        setCurrentLanguage(UiLanguage::English);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xE3\x81\x82\n");  // "あ" in UTF-8, one LF line end
        f.close();

        gui::MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        gui::DocumentWindow* doc = gui::openDocumentWindow(w.mdiArea(), path);
        QVERIFY(doc);
        auto* code = w.findChild<QLabel*>("CodePane");
        auto* caret = w.findChild<QLabel*>("CaretCodePane");
        QVERIFY(code && caret);
        QTRY_COMPARE(code->text(), QString("UTF8"));
        QCOMPARE(caret->text(), QString("U+3042"));

        // Right arrow: the caret reaches the line end, which the save writes as LF.
        QWidget* target = doc->editWidget();
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
        QTRY_COMPARE(caret->text(), QString("U+000A"));
    }
};

QTEST_MAIN(FrameStatusTest)
#include "frame_status_test.moc"
