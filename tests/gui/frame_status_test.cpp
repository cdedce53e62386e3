// The status bar follows the active edit view: the document's character code
// and the code at the caret, which moves with keys routed through the table.
#include <QLabel>

#include "tests/support/gui_documents.h"

using namespace tirn;

class FrameStatusTest : public QObject {
    Q_OBJECT
private slots:
    void codePanesFollowTheCaret() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("a.txt", "\xE3\x81\x82\n");  // "あ" in UTF-8, LF
        QVERIFY(doc);
        auto* code = g.window.findChild<QLabel*>("CodePane");
        auto* caret = g.window.findChild<QLabel*>("CaretCodePane");
        QVERIFY(code && caret);
        // The code panes are sized by their strings (15 blanks, "00000000h").
        QCOMPARE(caret->minimumWidth(), caret->fontMetrics().horizontalAdvance(QString("00000000h")) + 6);
        QCOMPARE(code->minimumWidth(), code->fontMetrics().horizontalAdvance(QString(15, ' ')) + 6);
        QTRY_COMPARE(code->text(), QString("UTF8"));
        QCOMPARE(caret->text(), QString(" E38182"));   // a UTF-8 document shows its bytes

        // Right arrow: the caret reaches the line end, which the save writes as LF.
        testing::pressKey(doc->editWidget(), Qt::Key_Right);
        QTRY_COMPARE(caret->text(), QString("    0A"));

        // Saved as ANSI with the conversion accepted, the text stays UTF-8 until it
        // is read again, but the pane names what the next save writes.
        doc->document().saveCode = CharacterCode::Ansi;
        QTRY_COMPARE(code->text(), QString());
    }
};

QTEST_MAIN(FrameStatusTest)
#include "frame_status_test.moc"
