// Whole-text replacement (the Kanji-code check's conversion) goes through an
// editor: the view follows it, and one Undo brings the old text back.
#include "core/commands/command_router.h"
#include "gui/app/document_hooks.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

namespace {
// Every line with its "\n" (the empty last line of a file ending in one too).
std::string textOf(const Document& doc) {
    std::string t;
    for (const Line* l = doc.lines().first(); l; l = l->next()) t.append(l->text());
    return t;
}
}  // namespace

class ReplaceAllTest : public QObject {
    Q_OBJECT
private slots:
    void replacementIsOneUndoStep() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("a.txt", "one\ntwo\nthree\n");
        QVERIFY(doc);
        Document& d = doc->document();
        const std::string before = textOf(d);

        QVERIFY(gui::replaceAllTextUndoably(d, "A\nB\n", g.app.settings));
        QCOMPARE(textOf(d), std::string("A\nB\n\n"));
        QVERIFY(d.modified());
        doc->editWidget()->grab();  // the view lays the new lines out without tripping

        g.window.router().executeById(commands::CommandId::Undo);
        QCOMPARE(textOf(d), before);
        g.window.router().executeById(commands::CommandId::Redo);
        QCOMPARE(textOf(d), std::string("A\nB\n\n"));

        d.setReadOnly(true);
        QVERIFY(!gui::replaceAllTextUndoably(d, "C\n", g.app.settings));
        QCOMPARE(textOf(d), std::string("A\nB\n\n"));
    }
};

QTEST_MAIN(ReplaceAllTest)
#include "editing_replace_all_test.moc"
