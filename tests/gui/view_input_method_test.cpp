// The view and the input method: the composed text is drawn in the caret line
// with its styles and never reaches the document before the commit; commits
// in both memory forms, replacements, and the queries that place the
// candidate window and feed reconversion.
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QScrollBar>
#include <QTextCharFormat>

#include "core/document/document_settings.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

namespace {

// The input method shows `text` being composed, its cursor after `cursor`
// characters, the characters [highlightFrom, highlightTo) as the clause converted.
void compose(QWidget* w, const QString& text, int cursor, int highlightFrom = -1, int highlightTo = -1) {
    QList<QInputMethodEvent::Attribute> attrs;
    QTextCharFormat underline;
    underline.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    attrs << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, int(text.size()), underline);
    if (highlightFrom >= 0) {
        QTextCharFormat highlight;
        highlight.setBackground(Qt::blue);
        attrs << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, highlightFrom,
                                              highlightTo - highlightFrom, highlight);
    }
    attrs << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, cursor, 1, QVariant());
    QInputMethodEvent e(text, attrs);
    QApplication::sendEvent(w, &e);
}

// The input method commits `text`, replacing `replaceLength` characters from
// `replaceFrom` characters after the caret.
void commit(QWidget* w, const QString& text, int replaceFrom = 0, int replaceLength = 0) {
    QInputMethodEvent e;
    e.setCommitString(text, replaceFrom, replaceLength);
    QApplication::sendEvent(w, &e);
}

std::string lineText(gui::EditWidget* edit, size_t lineNo = 0) {
    return std::string(edit->view().document().lines().lineAt(lineNo)->content());
}

QImage grabRow(gui::EditWidget* edit, int windowRow) {
    const auto& m = edit->view().metrics();
    QWidget* vp = edit->viewport();
    return vp->grab(QRect(0, (windowRow + m.rulerRows) * m.rowHeight, vp->width(), m.rowHeight)).toImage();
}

QRect cursorRect(gui::EditWidget* edit) { return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect(); }

}  // namespace

class ViewInputMethodTest : public QObject {
    Q_OBJECT
private slots:
    void compositionIsDrawnAndNotWritten() {
        testing::GuiDocuments g;
        g.app.documents.settings = DocumentSettings::defaults(932);
        gui::DocumentWindow* doc = g.open("a.txt", "abcdef\nnext\n");
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        edit->setFocus();
        for (int i = 0; i < 3; ++i) testing::pressKey(edit, Qt::Key_Right);
        const QImage before = grabRow(edit, 0);
        const QRect caretBefore = cursorRect(edit);
        const int column = edit->view().metrics().charWidth;

        compose(edit, QString::fromUtf8("にほんご"), 2);
        QVERIFY(edit->view().composing());
        const QImage during = grabRow(edit, 0);
        QVERIFY(during != before);
        // The candidate window goes to the composition's cursor: two wide characters on.
        QCOMPARE(cursorRect(edit).left(), caretBefore.left() + 4 * column);
        QCOMPARE(cursorRect(edit).top(), caretBefore.top());
        // The clause being converted is highlighted: its cells take the text colour.
        compose(edit, QString::fromUtf8("日本語"), 2, 0, 2);
        const QImage highlighted = grabRow(edit, 0);
        const int x = edit->view().xForColumn(3) + 1;
        QVERIFY(qGray(highlighted.pixel(x, 1)) < 128);
        QVERIFY(qGray(during.pixel(x, 1)) > 128);

        Document& d = edit->view().document();
        QCOMPARE(lineText(edit), std::string("abcdef"));
        QVERIFY(!d.modified());
        QVERIFY(!d.undoHistory.canUndo());

        compose(edit, QString(), 0);   // the input method cancels
        QVERIFY(!edit->view().composing());
        QCOMPARE(grabRow(edit, 0), before);
        QCOMPARE(cursorRect(edit), caretBefore);
    }

    // Commits in both memory forms; what the code or the line cannot hold is
    // left out, while the composition, however long, is only drawn.
    void commitsWhatTheDocumentCanHold() {
        struct Case {
            int codePage;
            QByteArray file;
            Qt::Key move;          // where the caret goes first
            QString composition;
            QString commit;
            std::string expected;  // the line in memory afterwards
        };
        const QString kana(200, QChar(0x3042));   // far more than the line's room
        const Case cases[] = {
            {932, "ab\n", Qt::Key_Right, QString::fromUtf8("にほんご"), QString::fromUtf8("日本語"),
             "a\x93\xFA\x96\x7B\x8C\xEA" "b"},                                          // Shift_JIS
            {1252, "\xC3\xA9" "\xC3\xA9\n", Qt::Key_Right, QString::fromUtf8("にほんご"), QString::fromUtf8("日本語"),
             "\xC3\xA9\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xC3\xA9"},                           // UTF-8
            {1252, "ab\n", Qt::Key_End, kana, QString::fromUtf8("x日y"), "abxy"},      // 日 has no byte in 1252
            {932, QByteArray(65530, 'a') + "\n", Qt::Key_End, kana, QString::fromUtf8("日本語です"),
             std::string(65530, 'a') + "\x93\xFA\x96\x7B"},                           // two of five fit
        };
        for (const Case& c : cases) {
            testing::GuiDocuments g;
            g.app.documents.settings = DocumentSettings::defaults(c.codePage);
            gui::DocumentWindow* doc = g.open("c.txt", c.file);
            QVERIFY(doc);
            gui::EditWidget* edit = doc->editWidget();
            testing::pressKey(edit, c.move);
            compose(edit, c.composition, int(c.composition.size()));
            edit->grab();   // drawn, whatever its length
            QCOMPARE(edit->view().caret().line->length(), size_t(c.file.size()));
            commit(edit, c.commit);
            QVERIFY(!edit->view().composing());
            QCOMPARE(lineText(edit), c.expected);
            QCOMPARE(edit->view().document().lines().lineCount(), size_t(2));
            QVERIFY(edit->view().document().modified());
            QVERIFY(edit->view().document().undoHistory.canUndo());
        }
    }

    // Reconversion: the input method replaces text before the caret.
    void replacesTextAroundTheCaret() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("r.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n");   // 日本語
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        for (int i = 0; i < 3; ++i) testing::pressKey(edit, Qt::Key_Right);
        commit(edit, QString::fromUtf8("二"), -2, 1);
        QCOMPARE(QString::fromStdString(lineText(edit)), QString::fromUtf8("日二語"));
        commit(edit, QString(), -2, 1);   // a deletion alone
        QCOMPARE(QString::fromStdString(lineText(edit)), QString::fromUtf8("二語"));
    }

    // A click or a command ends the composition; with no input method to commit
    // it, it is dropped and the document stays as it was.
    void clicksAndCommandsEndTheComposition() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("e.txt", "abc\ndef\n");
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        compose(edit, QString::fromUtf8("か"), 1);
        testing::pressKey(edit, Qt::Key_Down);
        QVERIFY(!edit->view().composing());
        QCOMPARE(edit->view().caret().lineNo, size_t(1));
        compose(edit, QString::fromUtf8("か"), 1);
        QTest::qWait(250);   // past the click suppression after the focus came
        QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(edit->view().xForColumn(1), 4));
        QVERIFY(!edit->view().composing());
        QCOMPARE(lineText(edit, 0), std::string("abc"));
        QCOMPARE(lineText(edit, 1), std::string("def"));
        QVERIFY(!edit->view().document().modified());
    }

    void queriesFollowTheCaret() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("a.txt", "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\n");  // "日本語"
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        QCOMPARE(edit->inputMethodQuery(Qt::ImSurroundingText).toString(), QString::fromUtf8("日本語"));
        QCOMPARE(edit->inputMethodQuery(Qt::ImCursorPosition).toInt(), 0);
        QCOMPARE(edit->inputMethodQuery(Qt::ImHints).toInt() & Qt::ImhMultiLine, int(Qt::ImhMultiLine));
        const QVariant font = edit->inputMethodQuery(Qt::ImFont);   // the view's text font
        QCOMPARE(font.typeId(), QMetaType::QFont);
        const QRect before = cursorRect(edit);

        testing::pressKey(edit, Qt::Key_Right);
        QCOMPARE(edit->inputMethodQuery(Qt::ImCursorPosition).toInt(), 1);   // one character on
        const QRect after = cursorRect(edit);
        QCOMPARE(after.top(), before.top());
        QVERIFY(after.left() > before.left());

        // A selection for reconversion: its text, its anchor and the cursor.
        testing::pressKey(edit, Qt::Key_Right, Qt::ShiftModifier);
        testing::pressKey(edit, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(edit->inputMethodQuery(Qt::ImCurrentSelection).toString(), QString::fromUtf8("本語"));
        QCOMPARE(edit->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 1);
        QCOMPARE(edit->inputMethodQuery(Qt::ImCursorPosition).toInt(), 3);

        // Enabled as the platform asks, unless the document is read-only.
        QInputMethodQueryEvent enabled(Qt::ImEnabled);
        QApplication::sendEvent(edit, &enabled);
        QVERIFY(enabled.value(Qt::ImEnabled).toBool());
        edit->view().document().setReadOnly(true);
        QInputMethodQueryEvent disabled(Qt::ImEnabled);
        QApplication::sendEvent(edit, &disabled);
        QVERIFY(!disabled.value(Qt::ImEnabled).toBool());
    }

    // After scrolling, the cursor rectangle is where the caret now shows.
    void cursorRectangleAfterScrolling() {
        testing::GuiDocuments g;
        QByteArray text;
        for (int i = 0; i < 200; ++i) text += QByteArray(300, 'x') + "\n";
        gui::DocumentWindow* doc = g.open("s.txt", text);
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        const view::EditView& v = edit->view();
        for (int i = 0; i < 8; ++i) testing::pressKey(edit, Qt::Key_Down);
        for (int i = 0; i < 30; ++i) testing::pressKey(edit, Qt::Key_Right);
        const QRect before = cursorRect(edit);
        edit->horizontalScrollBar()->setValue(10);
        QCOMPARE(v.caret().offset, size_t(30));
        QCOMPARE(cursorRect(edit).left(), before.left() - 10 * v.metrics().charWidth);
        edit->verticalScrollBar()->setValue(5);
        const int top = edit->viewport()->geometry().top();
        QVERIFY(v.caretWindowRow() >= 0);
        QCOMPARE(cursorRect(edit).top(), top + (v.caretWindowRow() + v.metrics().rulerRows) * v.metrics().rowHeight);
        QCOMPARE(cursorRect(edit).left(), before.left() - 10 * v.metrics().charWidth);
    }
};

QTEST_MAIN(ViewInputMethodTest)
#include "view_input_method_test.moc"
