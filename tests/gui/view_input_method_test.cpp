// The input method learns where the caret is and the text around it, so its
// candidate window opens at the caret and reconversion sees the typed text.
#include "tests/support/gui_documents.h"

using namespace tirn;

class ViewInputMethodTest : public QObject {
    Q_OBJECT
private slots:
    void queriesFollowTheCaret() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("a.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n");  // "日本語"
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        QCOMPARE(edit->inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8("日本語"));
        QCOMPARE(edit->inputMethodQuery(Qt::ImCursorPosition).toInt(), 0);
        const QRect before = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();

        testing::pressKey(edit, Qt::Key_Right);
        QCOMPARE(edit->inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);   // one character on
        const QRect after = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QCOMPARE(after.top(), before.top());
        QVERIFY(after.left() > before.left());
        QVERIFY(edit->inputMethodQuery(Qt::ImEnabled).toBool());
    }
};

QTEST_MAIN(ViewInputMethodTest)
#include "view_input_method_test.moc"
