// The input method learns where the caret is and the text around it, so its
// candidate window opens at the caret and reconversion sees the typed text.
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest>

#include "core/app/string_table.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

using namespace tirn;

class ViewInputMethodTest : public QObject {
    Q_OBJECT
private slots:
    void queriesFollowTheCaret() {
        setCurrentLanguage(UiLanguage::English);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n");  // "日本語" in UTF-8
        f.close();

        gui::MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        gui::DocumentWindow* doc = gui::openDocumentWindow(w.mdiArea(), path);
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        QCOMPARE(edit->inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8("日本語"));
        QCOMPARE(edit->inputMethodQuery(Qt::ImCursorPosition).toInt(), 0);
        const QRect before = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();

        QKeyEvent down(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(edit, &down);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(edit, &up);

        QCOMPARE(edit->inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);   // one character on
        const QRect after = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QCOMPARE(after.top(), before.top());
        QVERIFY(after.left() > before.left());
        QVERIFY(edit->inputMethodQuery(Qt::ImEnabled).toBool());
    }
};

QTEST_MAIN(ViewInputMethodTest)
#include "view_input_method_test.moc"
