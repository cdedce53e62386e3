// The clipboard commands in the real window: text round trips through
// QClipboard from a Shift_JIS and a UTF-8 document (and back from the
// clipboard history), dragging text within a
// view and between two views (also two of one document), moved and copied,
// and the keys that act on a selection whatever they are bound to (Tab,
// Shift+Tab, Shift+Del).
#include <QClipboard>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/commands/command_router.h"
#include "core/editing/editing_state.h"
#include "core/host.h"
#include "gui/dialogs/clipboard_history_dialog.h"
#include "tests/support/gui_documents.h"

using namespace tirn;
using commands::CommandId;

namespace {

std::string textOf(gui::DocumentWindow* w) {
    std::string out;
    for (const Line* l = w->document().lines().first(); l; l = l->next()) {
        if (l != w->document().lines().first()) out += '\n';
        out.append(l->content());
    }
    return out;
}

// A stream selection from one text position to another, as a command makes it.
void select(gui::DocumentWindow* w, size_t line, size_t from, size_t toLine, size_t to) {
    view::EditView& v = w->view();
    v.clearSelection();
    v.goTo(line, from);
    v.selectBegin();
    v.goTo(toLine, to);
    v.selectEnd();
}

// The middle of the cell of a text position in the window (no wrap, top row 0).
QPoint pointOf(gui::DocumentWindow* w, size_t line, int column) {
    const view::ViewMetrics& m = w->view().metrics();
    return {w->view().xForColumn(column) + 1, int(line + size_t(m.rulerRows)) * m.rowHeight + m.rowHeight / 2 + m.wideLine};
}

void run(testing::GuiDocuments& g, gui::DocumentWindow* w, CommandId id) {
    g.window.mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    g.window.router().executeById(id);
}

}  // namespace

class EditingClipboardTest : public QObject {
    Q_OBJECT
private slots:
    void copyAndPasteRoundTripThroughTheClipboard() {
        testing::GuiDocuments g;
        g.app.documents.host = &g.window.host();
        g.app.documents.settings = DocumentSettings::defaults(932);
        // "あい" in Shift_JIS, and a UTF-8 document with a byte-order mark.
        gui::DocumentWindow* sjis = g.open("sjis.txt", "x\x82\xa0\x82\xa2y\r\nz\r\n");
        gui::DocumentWindow* utf8 = g.open("utf8.txt", "\xef\xbb\xbf-\n");
        QVERIFY(sjis && utf8);
        select(sjis, 0, 1, 1, 1);
        run(g, sjis, CommandId::EditCopy);
        // The history took the copy as it was offered, its UTF-8 not made until read.
        QVERIFY(g.app.clipboardHistory.size() >= 1);
        QVERIFY(!g.app.clipboardHistory.offer(0)->made());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("あいy\nz"));
        // The copy is known to be ours until anything else sets the clipboard.
        QVERIFY(g.window.host().clipboardGeneration() != 0);
        QVERIFY(editing::editingShared().heldCopy.bytes);
        utf8->view().goTo(0, 1);
        run(g, utf8, CommandId::EditPaste);
        QCOMPARE(textOf(utf8), std::string("-\xe3\x81\x82\xe3\x81\x84y\nz\n"));

        // Text from elsewhere with Windows line ends comes in as lines.
        QGuiApplication::clipboard()->setText(QString::fromUtf8("う\r\nq"));
        QCOMPARE(g.window.host().clipboardGeneration(), uint64_t(0));
        // ...and the editor's held copy of its own copy is let go at once.
        QVERIFY(!editing::editingShared().heldCopy.bytes);
        sjis->view().clearSelection();
        sjis->view().goTo(1, 1);
        run(g, sjis, CommandId::EditPaste);
        QCOMPARE(textOf(sjis), std::string("x\x82\xa0\x82\xa2y\nz\x82\xa4\nq\n"));
        // Both clipboard texts joined the history, newest first.
        QVERIFY(g.app.clipboardHistory.size() >= 2);
        QCOMPARE(QString::fromStdString(g.app.clipboardHistory.entry(0)), QString::fromUtf8("う\r\nq"));
        QCOMPARE(QString::fromStdString(g.app.clipboardHistory.entry(1)), QString::fromUtf8("あいy\nz"));

        // The history dialog's "Copy" puts the editor's own copy back as it was
        // offered; it is not taken in again, and it pastes as its text.
        {
            gui::ClipboardHistoryDialog dialog(g.app.clipboardHistory, &g.window);
            dialog.findChild<QListWidget*>("HistoryList")->setCurrentRow(1);
            dialog.findChild<QPushButton*>("CopyButton")->click();
        }
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("あいy\nz"));
        QCOMPARE(QString::fromStdString(g.app.clipboardHistory.entry(0)), QString::fromUtf8("う\r\nq"));
        utf8->view().goTo(2, 0);
        run(g, utf8, CommandId::EditPaste);
        QCOMPARE(textOf(utf8), std::string("-\xe3\x81\x82\xe3\x81\x84y\nz\n\xe3\x81\x82\xe3\x81\x84y\nz"));
    }

    // Text copied in another program while the history dialog is open joins
    // the history at its head; the dialog's rows still edit and put back the
    // entries they show, and no other entry is lost.
    void historyDialogRowsKeepTheirEntriesWhileTheClipboardChanges() {
        testing::GuiDocuments g;
        editing::ClipboardHistory& history = g.app.clipboardHistory;
        history.capture("older");
        history.capture("newer");
        gui::ClipboardHistoryDialog dialog(history, &g.window);
        auto* list = dialog.findChild<QListWidget*>("HistoryList");
        auto* text = dialog.findChild<QPlainTextEdit*>("HistoryText");
        list->setCurrentRow(1);
        history.capture("copied meanwhile");
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(text, &focusIn);
        QCOMPARE(text->toPlainText(), QString("older"));
        text->moveCursor(QTextCursor::End);
        QTest::keyClicks(text, " edited");
        dialog.findChild<QPushButton*>("CopyButton")->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("older edited"));
        QCOMPARE(QString::fromStdString(history.entry(0)), QString("copied meanwhile"));
        QCOMPARE(QString::fromStdString(history.entry(1)), QString("newer"));
        QCOMPARE(QString::fromStdString(history.entry(2)), QString("older edited"));
    }

    void tabShiftTabAndShiftDelActOnTheSelection() {
        testing::GuiDocuments g;
        g.app.documents.host = &g.window.host();   // the clipboard
        gui::DocumentWindow* w = g.open("keys.txt", "ab\ncd\nef\n");
        QVERIFY(w);
        QWidget* keys = w->editWidget();
        select(w, 0, 1, 1, 1);
        testing::pressKey(keys, Qt::Key_Tab);  // Indent: every selected line
        QCOMPARE(textOf(w), std::string("\tab\n\tcd\nef\n"));
        QVERIFY(w->view().selection().active);
        testing::pressKey(keys, Qt::Key_Backtab, Qt::ShiftModifier);  // BackInd
        QCOMPARE(textOf(w), std::string("ab\ncd\nef\n"));

        select(w, 1, 0, 2, 1);
        testing::pressKey(keys, Qt::Key_Delete, Qt::ShiftModifier);  // EditCut
        QCOMPARE(QString::fromStdString(textOf(w)), QString("ab\nf\n"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("cd\ne"));

        // Without a selection Tab is the key's own command: a tab typed at the caret.
        w->view().goTo(0, 1);
        testing::pressKey(keys, Qt::Key_Tab);
        QCOMPARE(textOf(w), std::string("a\tb\nf\n"));
    }

    void draggingMovesWithinAViewAndCopiesOrMovesBetweenViews() {
        testing::GuiDocuments g;
        gui::DocumentWindow* a = g.open("a.txt", "abcdef\nghi\n");
        gui::DocumentWindow* b = g.open("b.txt", "123\n");
        QVERIFY(a && b);
        gui::EditWidget* wa = a->editWidget();
        gui::EditWidget* wb = b->editWidget();

        select(a, 0, 1, 0, 3);
        QVERIFY(!wa->dropTextAt(pointOf(a, 0, 2), "bc", true, wa));  // onto itself: nothing
        QVERIFY(wa->dropTextAt(pointOf(a, 1, 2), "bc", true, wa));
        QCOMPARE(textOf(a), std::string("adef\nghbci\n"));
        run(g, a, CommandId::Undo);
        QCOMPARE(textOf(a), std::string("abcdef\nghi\n"));  // one undo step

        select(a, 0, 1, 0, 3);
        QVERIFY(wb->dropTextAt(pointOf(b, 0, 1), "bc", false, wa));  // Ctrl: a copy
        QCOMPARE(textOf(b), std::string("1bc23\n"));
        QCOMPARE(textOf(a), std::string("abcdef\nghi\n"));
        QVERIFY(wb->dropTextAt(pointOf(b, 0, 0), "bc", true, wa));   // a move takes it from the source
        QCOMPARE(textOf(b), std::string("bc1bc23\n"));
        QCOMPARE(textOf(a), std::string("adef\nghi\n"));
        QVERIFY(wb->hasFocus() || !g.window.isActiveWindow());
    }

    // A move into a document that cannot hold every character of the text
    // leaves the source as it was: what the target left out is not lost.
    void aMoveTheTargetCannotHoldWholeKeepsTheSource() {
        testing::GuiDocuments g;
        g.app.documents.settings = DocumentSettings::defaults(932);
        gui::DocumentWindow* utf8 = g.open("utf8.txt", "\xef\xbb\xbfx\xe2\x82\xacy\n");  // "x€y"
        gui::DocumentWindow* sjis = g.open("sjis.txt", "123\n");
        QVERIFY(utf8 && sjis);
        select(utf8, 0, 1, 0, 5);
        QVERIFY(sjis->editWidget()->dropTextAt(pointOf(sjis, 0, 1), QString::fromUtf8("€y"), true, utf8->editWidget()));
        QCOMPARE(textOf(sjis), std::string("1y23\n"));
        QCOMPARE(textOf(utf8), std::string("x\xe2\x82\xacy\n"));
        // Text the target holds whole still moves.
        select(utf8, 0, 4, 0, 5);
        QVERIFY(sjis->editWidget()->dropTextAt(pointOf(sjis, 0, 0), "y", true, utf8->editWidget()));
        QCOMPARE(textOf(sjis), std::string("y1y23\n"));
        QCOMPARE(textOf(utf8), std::string("x\xe2\x82\xac\n"));
    }

    // A move dropped into a second window on the same document, before and
    // after the dragged text: moved once, in one undo step.
    void draggingMovesIntoASecondViewOfTheSameDocument() {
        struct Case {
            size_t line;
            int column;
            const char* expected;
        };
        const Case cases[] = {{0, 1, "adebcf\nghi\n"}, {1, 1, "abcf\ngdehi\n"}};
        for (const Case& c : cases) {
            testing::GuiDocuments g;
            gui::DocumentWindow* a = g.open("a.txt", "abcdef\nghi\n");
            QVERIFY(a);
            g.window.router().executeById(CommandId::NewWindow);
            auto* b = qobject_cast<gui::DocumentWindow*>(g.window.mdiArea()->activeSubWindow()->widget());
            QVERIFY(b && b != a && &b->document() == &a->document());
            select(a, 0, 3, 0, 5);
            QVERIFY(b->editWidget()->dropTextAt(pointOf(b, c.line, c.column), "de", true, a->editWidget()));
            QCOMPARE(textOf(a), std::string(c.expected));
            run(g, a, CommandId::Undo);
            QCOMPARE(textOf(b), std::string("abcdef\nghi\n"));
        }
    }
};

QTEST_MAIN(EditingClipboardTest)
#include "editing_clipboard_test.moc"
