// Auto-formatting in the real edit widget: the mode from the settings and its
// menu check, typed text wrapped at the view's auto-format column, and
// Format, Deformat and Sort reached through the command table.
#include "tests/support/gui_documents.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

#include "core/app/settings.h"
#include "gui/dialogs/sort_dialog.h"

using namespace tirn;

namespace {
// lines walks the line list from first through next and decodes each content as UTF-8. Text ending
// in a newline therefore yields a trailing empty entry, as every expected list here shows.
QStringList lines(gui::EditWidget* edit) {
    QStringList out;
    for (const Line* l = edit->view().document().lines().first(); l; l = l->next())
        out << QString::fromUtf8(l->content().data(), qsizetype(l->content().size()));
    return out;
}

// typeText sends each character as its own key press with key code 0 and the character as its
// text, so it goes through the widget's typing path.
void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) testing::pressKey(w, 0, Qt::NoModifier, QString(c));
}
}  // namespace

class EditingAutoFormatTest : public QObject {
    Q_OBJECT
private slots:
    // The auto-format column is set both in the settings and on the view. "the quick brown fox" is
    // 19 characters, and adding " jumps" would pass 20, so the text wraps there. DeFormat from 0:0
    // joins the three typed lines. ReFormat splits them again into three lines plus the trailing
    // empty one. Running ModeAutoSplit toggles the setting off and clears the menu check.
    void typingWrapsAtTheColumnAndFormatCommandsRun() {
        testing::GuiDocuments g;
        g.app.settings.AutoSplit = 1;
        g.app.settings.AutoSplitCol = 20;
        gui::DocumentWindow* doc = g.open("a.txt", "\n");
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        edit->view().setAutoSplitColumn(20);
        QVERIFY(edit->commandState(commands::CommandId::ModeAutoSplit).checked);
        typeText(edit, "the quick brown fox jumps over the lazy dog");
        QCOMPARE(lines(edit), QStringList({"the quick brown fox", "jumps over the lazy", "dog", ""}));
        edit->view().goTo(0, 0);
        QVERIFY(edit->executeCommand(commands::CommandId::DeFormat));
        QCOMPARE(lines(edit), QStringList({"the quick brown fox jumps over the lazy dog", ""}));
        QVERIFY(edit->executeCommand(commands::CommandId::ReFormat));
        QCOMPARE(lines(edit).size(), 4);
        QVERIFY(edit->executeCommand(commands::CommandId::ModeAutoSplit));
        QCOMPARE(g.app.settings.AutoSplit, 0);
        QVERIFY(!edit->commandState(commands::CommandId::ModeAutoSplit).checked);
    }

    // At column 12, "one two three" would be 13 characters, so it wraps after "two". After
    // ReFormat the selection stays active: the caret is at 0:0 and the anchor at 2:8, the end of
    // "five six".
    void formattedTextStaysSelectedInTheView() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("b.txt", "one two three four five six\n");
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        edit->view().setAutoSplitColumn(12);
        QVERIFY(edit->view().selectAll());
        QVERIFY(edit->executeCommand(commands::CommandId::ReFormat));
        QCOMPARE(lines(edit), QStringList({"one two", "three four", "five six", ""}));
        const view::Selection& sel = edit->view().selection();
        QVERIFY(sel.active);
        QCOMPARE(edit->view().caret().lineNo, size_t(0));
        QCOMPARE(edit->view().caret().offset, size_t(0));
        QCOMPARE(sel.anchor.pos.lineNo, size_t(2));
        QCOMPARE(sel.anchor.pos.offset, size_t(8));
    }

    void escapeStopsALongSort() {
        // Keys related as prefixes ("x", "xy") take the selection sort, which
        // looks for Escape as it goes.
        QByteArray text = "xy\nx\n";
        // 7919 shares no factor with 20000, so i × 7919 mod 20000 visits each of 0 to 19999 once,
        // giving the numbers 100000 to 119999 in scrambled order.
        for (int i = 0; i < 20000; ++i) text += QByteArray::number((i * 7919) % 20000 + 100000) + "\n";
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("c.txt", text);
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        QVERIFY(edit->view().selectAll());
        // The dialog is answered; Escape comes once the sort is under way.
        QTimer::singleShot(0, [edit] {
            // The sort opens a modal dialog first; this timer accepts it once the dialog is the
            // active modal widget.
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
            // The Escape is posted rather than sent, so it waits in the event queue until the
            // running sort reads events.
            QTimer::singleShot(40, [edit] {
                QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            });
        });
        QVERIFY(edit->executeCommand(commands::CommandId::EditSort));
        const QStringList sorted = lines(edit);
        // The 20003 lines are "xy", "x", the 20000 numbers and the trailing empty line, so
        // stopping the sort lost no line.
        QCOMPARE(sorted.size(), 20003);
        // The first places are filled before the sort first looks for Escape.
        for (int i = 0; i < 99; ++i) QCOMPARE(sorted[i], QString::number(100000 + i));
        const QStringList numbers = sorted.mid(0, 20000);
        // If the first 20000 lines are out of order, the sort stopped before finishing.
        QVERIFY2(!std::is_sorted(numbers.begin(), numbers.end()), "the sort ran to its end");
        QVERIFY(edit->executeCommand(commands::CommandId::Undo));
        QCOMPARE(lines(edit).mid(0, 3), QStringList({"xy", "x", "100000"}));
    }

    // compareAfter stays disabled until entireLines is checked. The second dialog, built with both
    // flags false, disables "after" and returns an empty after text.
    void sortDialogEnablesCompareAfterOnlyForLineKeys() {
        editing::SortParams current;
        gui::SortDialog box(current, "=", true, true);
        auto* after = box.findChild<QWidget*>("after");
        auto* compare = box.findChild<QWidget*>("compareAfter");
        QVERIFY(after && compare);
        QVERIFY(!compare->isEnabled());
        box.findChild<QCheckBox*>("entireLines")->setChecked(true);
        QVERIFY(compare->isEnabled() && after->isEnabled());
        QCOMPARE(QString::fromStdString(box.params().after), QString("="));
        gui::SortDialog lines(current, "=", false, false);
        QVERIFY(!lines.findChild<QWidget*>("after")->isEnabled());
        QVERIFY(lines.params().after.empty());
    }
};

// QTEST_MAIN supplies main, which creates the application and runs each private slot as a test.
// The .moc include is needed because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(EditingAutoFormatTest)
#include "editing_autoformat_test.moc"
