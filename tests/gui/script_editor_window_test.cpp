// The editor's script built-ins in the real main window: keys a script sends
// are typed into the active view, properties reach the bars and the views, and
// edits made through the editor show in the view.
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include "core/script/compiler.h"
#include "core/script/editor/editor_builtins.h"
#include "core/script/machine.h"
#include "gui/script/editor_builtins_window.h"
#include "tests/support/fake_host.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

class ScriptEditorWindowTest : public QObject {
    Q_OBJECT

    // Runs a script body against the window; the texts it showed, joined with "|".
    QString run(testing::GuiDocuments& docs, const std::string& body) {
        // Each call builds a fresh window wrapper and script built-ins over the documents' main
        // window. The body is wrapped in Main() … End, so callers pass only statements. The result
        // is every text the script showed through the fake host, joined with "|", so one MsgBox
        // gives its bare text.
        gui::EditorBuiltinsWindow window(docs.window, {});
        script::editor::EditorScriptBuiltins builtins(docs.app, window, {"/home/", "/opt/"});
        // The include resolver answers every name with an empty optional, so the script must stand
        // on its own.
        script::CompileResult c = script::compileSource("/s/t.tns", "Main()\n" + body + "\nEnd\n",
                                                        [](const std::string&) { return std::optional<std::string>(); });
        // Failures come back as marker strings, so the QCOMPARE in the caller prints what went
        // wrong instead of crashing.
        if (!c.ok()) return "compile error";
        testing::FakeHost host;
        script::ScriptShared shared;
        auto m = script::ScriptMachine::create(std::move(c.image), {&host, &shared, &builtins, 1252});
        if (!m) return "bad image";
        m->run();
        QStringList shown;
        for (const auto& s : host.shown) shown << QString::fromStdString(s.text);
        return shown.join('|');
    }

    // Reads each line's raw bytes as Latin-1 and joins them with "\n". A document ending in a
    // newline has an empty last line, so "x\n" reads back as "x\n".
    static QString text(gui::DocumentWindow* w) {
        QStringList lines;
        for (const Line* l = w->document().lines().first(); l; l = l->next())
            lines << QString::fromLatin1(l->content().data(), qsizetype(l->content().size()));
        return lines.join('\n');
    }

private slots:
    void sentKeysAreTypedIntoTheView() {
        testing::GuiDocuments docs;
        gui::DocumentWindow* w = docs.open("a.txt", "x\n");
        QVERIFY(w);
        // The keys go to the widget with focus, so the edit widget must hold it before the script
        // runs.
        w->editWidget()->setFocus();
        // The expected text shows +c arriving as a capital C and +~ splitting the line, so x ends
        // up on line two.
        QCOMPARE(run(docs, "SendKeys(\"ab+c+~\", 1)\nMsgBox(LoadThisLine(GetTopLine()))"), QString("abC"));
        QCOMPARE(text(w), QString("abC\nx\n"));
    }

    void editsThroughTheEditorMoveTheViewsCaret() {
        testing::GuiDocuments docs;
        gui::DocumentWindow* w = docs.open("a.txt", "one\ntwo\n");
        QVERIFY(w);
        QCOMPARE(run(docs, "GotoThere(2, 4)\nInsertString(\"!\")\nMsgBox(Str(.LineNoL) + \",\" + Str(.Column))"),
                 QString("2,5"));
        QCOMPARE(text(w), QString("one\ntwo!\n"));
        QCOMPARE(w->view().caret().offset, size_t(4));
    }

    void propertiesReachTheBarsAndTheViews() {
        testing::GuiDocuments docs;
        gui::DocumentWindow* w = docs.open("a.txt", "a\tb\n");
        QVERIFY(w);
        // TabDisplay starts at 1 so that the script's .TabDisp = 0 visibly changes both the
        // setting and the view.
        docs.app.settings.TabDisplay = 1;
        // "011" reads as StatBar back at 0, Toolbar2 still 1 because only Toolbar1 was hidden, and
        // DocNum 1 for the single open document.
        QCOMPARE(run(docs, ".StatBar = 0\n.Toolbar1 = 0\n.TabDisp = 0\nMsgBox(Str(.StatBar) + Str(.Toolbar2) + Str(.DocNum))"),
                 QString("011"));
        QVERIFY(docs.window.statusBar()->isHidden());
        QVERIFY(!w->view().options().tabDisplay);
        QCOMPARE(docs.app.settings.TabDisplay, 0);
    }
};

QTEST_MAIN(ScriptEditorWindowTest)
#include "script_editor_window_test.moc"
