// The find and replace commands on a view: find next with wrap-around, mark
// all, replace all undone one replacement at a time, confinement to a
// selection, anchored empty matches, refusals, and GetWord.
#include <gtest/gtest.h>

#include <memory>

#include "core/editing/editing_state.h"
#include "core/search/find_commands.h"

namespace tirn::search {
namespace {

class FindCommandsTest : public ::testing::Test {
protected:
    void open(const std::vector<std::string>& lines, int codePage = 1252) {
        editing::editingShared() = editing::EditingShared{};
        env.settings = DocumentSettings::defaults(codePage);
        // What watches the old document goes before it.
        commands.reset();
        editor.reset();
        view.reset();
        doc = std::make_unique<Document>(env);
        for (const std::string& l : lines) doc->lines().appendText(l);
        view = std::make_unique<view::EditView>(*doc, view::ViewOptions{}, codePage == 932);
        editor = std::make_unique<editing::Editor>(*doc);
        FindSettings s;
        s.ansiCodePage = codePage;
        hooks.beep = [this] { ++beeps; };
        hooks.information = [this](std::string_view t) { info = std::string(t); };
        hooks.error = [this](std::string_view t) { error = std::string(t); };
        commands = std::make_unique<FindCommands>(*view, *editor, shared, s, hooks);
    }
    std::string text() const {
        std::string out;
        for (const Line* l = doc->lines().first(); l; l = l->next()) out.append(l->text());
        out.pop_back();
        return out;
    }
    std::pair<size_t, size_t> caret() const { return {view->caret().lineNo, view->caret().offset}; }
    void setFind(const std::string& pattern, const std::string& letters) {
        applyFindRequest(shared, {pattern, "", letters}, true);
    }
    void setReplace(const std::string& pattern, const std::string& replacement, const std::string& letters) {
        applyReplaceRequest(shared, {pattern, replacement, letters});
    }

    DocumentEnvironment env;
    std::unique_ptr<Document> doc;
    std::unique_ptr<view::EditView> view;
    std::unique_ptr<editing::Editor> editor;
    std::unique_ptr<FindCommands> commands;
    FindShared shared;
    FindHooks hooks;
    int beeps = 0;
    std::string info, error;
};

TEST_F(FindCommandsTest, FindNextWrapsOnceAndBeepsWhenAbsent) {
    open({"one two", "two three", "four"});
    setFind("two", "O");
    ASSERT_TRUE(commands->find());
    EXPECT_EQ(caret(), (std::pair<size_t, size_t>{0, 4}));
    EXPECT_EQ(view->selectedLineText(), "two");
    ASSERT_TRUE(commands->findNext(true));
    EXPECT_EQ(caret(), (std::pair<size_t, size_t>{1, 0}));
    ASSERT_TRUE(commands->findNext(true));  // past the end: round from the top once
    EXPECT_EQ(caret(), (std::pair<size_t, size_t>{0, 4}));
    ASSERT_TRUE(commands->findNext(false));  // backward from the first: round from the bottom
    EXPECT_EQ(caret(), (std::pair<size_t, size_t>{1, 0}));
    EXPECT_EQ(beeps, 0);

    setFind("absent", "O");
    view->goTo(1, 2);
    EXPECT_FALSE(commands->findNext(true));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(caret(), (std::pair<size_t, size_t>{1, 2}));  // the caret stays
}

TEST_F(FindCommandsTest, MarkAllMarksEachLineOnce) {
    open({"aa a", "b", "xa", "a"});
    setFind("a", "N");
    ASSERT_TRUE(commands->find());
    std::vector<bool> marks;
    for (const Line* l = doc->lines().first(); l; l = l->next()) marks.push_back(l->bookmarked());
    EXPECT_EQ(marks, (std::vector<bool>{true, false, true, true}));
}

TEST_F(FindCommandsTest, ReplaceAllIsUndoneOneReplacementAtATime) {
    open({"cat cat", "dog cat"});
    setReplace("cat", "lion", "GN");
    EXPECT_EQ(commands->replace(), 3);
    EXPECT_EQ(text(), "lion lion\ndog lion");
    EXPECT_EQ(info, "3 words are replaced");
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(text(), "lion lion\ndog cat");
    ASSERT_TRUE(editor->undo());
    ASSERT_TRUE(editor->undo());
    EXPECT_EQ(text(), "cat cat\ndog cat");
}

TEST_F(FindCommandsTest, ConfirmationAnswersDecideEachMatch) {
    open({"x x x x"});
    std::vector<ReplaceAnswer> answers = {ReplaceAnswer::Yes, ReplaceAnswer::No, ReplaceAnswer::Cancel};
    size_t asked = 0;
    hooks.confirmReplace = [&] { return answers[asked++]; };
    open({"x x x x"});
    setReplace("x", "y", "G");
    EXPECT_EQ(commands->replace(), 1);
    EXPECT_EQ(text(), "y x x x");
    EXPECT_EQ(asked, 3u);
}

TEST_F(FindCommandsTest, ReplaceInsideAStreamSelectionLeavesTheRestAlone) {
    open({"ab ab ab", "ab ab", "ab"});
    // From the middle of the first line to the middle of the second.
    view->goTo(1, 2);
    view->extendSelectionFromCaret();
    view->goTo(0, 4);
    view->selectEnd();
    setReplace("ab", "[ab\\nxy]", "N");
    EXPECT_EQ(commands->replace(), 2);
    EXPECT_EQ(text(), "ab ab [ab\nxy]\n[ab\nxy] ab\nab");
}

TEST_F(FindCommandsTest, ReplaceInsideABoxTakesTheColumnsOfEveryWrappedRow) {
    open({"xxxxxxxxxxxxxxxxxxxx", "xxxxx"});
    doc->editing.wrapColumn = 10;  // rows of 10 columns: the first line takes two
    view->setOptions(view->options());
    // Drawn from the right end of the top row to the left end of the bottom one.
    view->goTo(0, 6);
    view->boxBegin();
    view->goTo(1, 2);
    ASSERT_EQ(view->layout().wrapWidth, 10);
    setReplace("x", "y", "N");
    EXPECT_EQ(commands->replace(), 11);
    EXPECT_EQ(text(), "xxyyyyxxxxxxyyyyxxxx\nxxyyy");
}

// What a replacement inside a box takes is the text that stood in the box
// before anything was replaced, however the replacements move the rest of a
// line or (with line breaks) push later lines down.
TEST_F(FindCommandsTest, ReplaceInsideABoxTakesWhatStoodInTheBox) {
    struct Case {
        std::vector<std::string> lines;
        std::pair<size_t, size_t> from, to;  // the box's corners (line, column)
        const char* find;
        const char* replacement;
        int count;
        const char* after;
    };
    const Case cases[] = {
        // Longer replacements: the rest of the box moves right, and is still taken.
        {{"aaaaa", "aaaaa"}, {0, 0}, {1, 4}, "a", "bb", 8, "bbbbbbbba\nbbbbbbbba"},
        // Shorter ones: text from right of the box moves in, and is left alone.
        {{"aaaaaa", "aaaaaa"}, {0, 0}, {1, 2}, "aa", "", 2, "aaaa\naaaa"},
        // Line breaks: the rest of a line and the lines below are pushed down.
        {{"xaxa", "xaxa", "aaaa", "xa"}, {0, 1}, {2, 2}, "a", "1\\n2", 3, "x1\n2xa\nx1\n2xa\na1\n2aa\nxa"},
        {{"a a a", "a a a"}, {0, 0}, {1, 4}, "a", "[\\n]", 4, "[\n] [\n] a\n[\n] [\n] a"},
    };
    for (const Case& c : cases) {
        open(c.lines);
        view->goTo(c.from.first, c.from.second);
        view->boxBegin();
        view->goTo(c.to.first, c.to.second);
        setReplace(c.find, c.replacement, "N");
        EXPECT_EQ(commands->replace(), c.count) << c.after;
        EXPECT_EQ(text(), c.after);
    }
}

TEST_F(FindCommandsTest, AnchoredEmptyMatchesInsertAtEveryLineStart) {
    open({"one", "two", ""});
    setReplace("^", "> ", "RGN");
    EXPECT_EQ(commands->replace(), 3);
    EXPECT_EQ(text(), "> one\n> two\n> ");
    setReplace("$", ";", "RGN");
    EXPECT_EQ(commands->replace(), 3);
    EXPECT_EQ(text(), "> one;\n> two;\n> ;");
}

TEST_F(FindCommandsTest, RefusalsChangeNothing) {
    open({"abc"});
    doc->setReadOnly(true);
    setReplace("b", "x", "GN");
    EXPECT_EQ(commands->replace(), 0);
    EXPECT_EQ(text(), "abc");

    open({std::string(65200, 'a') + "b"});
    setReplace("b", std::string(255, 'x') + "\\x41", "GN");
    // 65,200 + 256 bytes fit; 255 more would not.
    EXPECT_EQ(commands->replace(), 1);
    setReplace("A", std::string(256, 'y'), "GN");
    EXPECT_EQ(commands->replace(), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(doc->lines().first()->length(), 65200u + 256u + 1u);

    setFind("a)b", "R");
    error.clear();
    EXPECT_FALSE(commands->find());
    EXPECT_FALSE(error.empty());
}

TEST_F(FindCommandsTest, JapanesePatternsReachShiftJisText) {
    open({"\x93\xfa\x96\x7b\x8c\xea \x93\xfa\x96\x7b"}, 932);  // 日本語 日本
    setFind("日本", "");
    ASSERT_TRUE(commands->find());
    ASSERT_TRUE(commands->findNext(true));
    EXPECT_EQ(caret(), (std::pair<size_t, size_t>{0, 7}));
    setReplace("日本", "にほん", "GN");
    EXPECT_EQ(commands->replace(), 2);
    EXPECT_EQ(text(), "\x82\xc9\x82\xd9\x82\xf1\x8c\xea \x82\xc9\x82\xd9\x82\xf1");
}

TEST_F(FindCommandsTest, GetWordTakesTheWordWithRegularExpressionsOff) {
    open({"foo_bar baz"});
    view->goTo(0, 0);
    ASSERT_TRUE(commands->getWord("RI", "RG"));
    EXPECT_EQ(shared.findPattern, "foo_bar");
    EXPECT_EQ(shared.replacePattern, "foo_bar");
    EXPECT_FALSE(shared.findOptions.regex);
    EXPECT_TRUE(shared.findOptions.ignoreCase);
    EXPECT_TRUE(shared.replaceOptions.fromTop);
    EXPECT_TRUE(shared.wordTaken);
    EXPECT_EQ(view->selectedLineText(), "foo_bar");
}

}  // namespace
}  // namespace tirn::search

namespace tirn::search {
namespace {

// "In all windows": three windows in order, the hook handing the search on as
// the window layer does (the next window, unless it shows the start document;
// replace skips read-only ones), run at once instead of posted.
class AllWindowsTest : public ::testing::Test {
protected:
    struct Window {
        std::unique_ptr<Document> doc;
        std::unique_ptr<view::EditView> view;
        std::unique_ptr<editing::Editor> editor;
        std::unique_ptr<FindCommands> commands;
    };
    void SetUp() override {
        editing::editingShared() = editing::EditingShared{};
        env.settings = DocumentSettings::defaults(1252);
        hooks.beep = [this] { ++beeps; };
        hooks.confirmReplace = [] { return ReplaceAnswer::All; };
        hooks.continueElsewhere = [this](Continuation c) {
            for (size_t step = 1; step < windows.size(); ++step) {
                const size_t next = (active + (c == Continuation::FindBackward ? windows.size() - step : step)) % windows.size();
                Window& w = windows[next];
                if (w.doc.get() == shared.startDocument) return false;
                if (c == Continuation::Replace && w.doc->readOnly()) continue;
                active = next;
                if (c == Continuation::Replace) w.commands->continueReplace();
                else w.commands->continueFind(c == Continuation::FindForward);
                return true;
            }
            return false;
        };
        for (const auto& lines : {std::vector<std::string>{"one", "x"}, {"no match"}, {"two x y", "x"}}) {
            Window w;
            w.doc = std::make_unique<Document>(env);
            for (const std::string& l : lines) w.doc->lines().appendText(l);
            w.view = std::make_unique<view::EditView>(*w.doc, view::ViewOptions{}, false);
            w.editor = std::make_unique<editing::Editor>(*w.doc);
            w.commands = std::make_unique<FindCommands>(*w.view, *w.editor, shared, FindSettings{}, hooks);
            windows.push_back(std::move(w));
        }
    }
    std::pair<size_t, size_t> caretOf(size_t w) const {
        return {windows[w].view->caret().lineNo, windows[w].view->caret().offset};
    }
    std::string textOf(size_t w) const {
        std::string out;
        for (const Line* l = windows[w].doc->lines().first(); l; l = l->next()) out.append(l->text());
        return out;
    }

    DocumentEnvironment env;
    FindShared shared;
    FindHooks hooks;
    std::vector<Window> windows;
    size_t active = 0;
    int beeps = 0;
};

TEST_F(AllWindowsTest, FindNextGoesOnInTheNextWindowsUntilTheStartDocument) {
    applyFindRequest(shared, {"x", "", "A"}, true);
    ASSERT_TRUE(windows[0].commands->find());
    EXPECT_EQ(caretOf(0), (std::pair<size_t, size_t>{1, 0}));
    // None left here nor in the second window: the third finds its first one, from its top.
    EXPECT_FALSE(windows[0].commands->findNext(true));
    EXPECT_EQ(active, 2u);
    EXPECT_EQ(caretOf(2), (std::pair<size_t, size_t>{0, 4}));
    EXPECT_EQ(beeps, 0);
    ASSERT_TRUE(windows[2].commands->findNext(true));
    EXPECT_EQ(caretOf(2), (std::pair<size_t, size_t>{1, 0}));
    // The next window shows the start document: every window has been searched.
    EXPECT_FALSE(windows[2].commands->findNext(true));
    EXPECT_EQ(active, 2u);
    EXPECT_EQ(beeps, 1);
    // Backwards from the top of the third window: the second, then the first from its end.
    windows[2].view->goTo(0, 0);
    shared.startDocument = windows[2].doc.get();
    EXPECT_FALSE(windows[2].commands->findNext(false));
    EXPECT_EQ(active, 0u);
    EXPECT_EQ(caretOf(0), (std::pair<size_t, size_t>{1, 0}));
}

TEST_F(AllWindowsTest, MarkAllAndReplaceAllReachEveryWindowButReadOnlyOnes) {
    applyFindRequest(shared, {"x", "", "AN"}, true);
    windows[0].commands->find();
    for (size_t w : {0u, 2u}) EXPECT_TRUE(windows[w].doc->lines().last()->bookmarked()) << w;
    EXPECT_FALSE(windows[1].doc->lines().first()->bookmarked());

    active = 0;
    windows[1].doc->lines().first()->flags = 0;
    windows[1].doc->setReadOnly(true);
    applyReplaceRequest(shared, {"o", "0", "A"});
    EXPECT_EQ(windows[0].commands->replace(), 1);
    EXPECT_EQ(textOf(0), "0ne\nx\n");
    EXPECT_EQ(textOf(1), "no match\n");  // read-only: skipped
    EXPECT_EQ(textOf(2), "tw0 x y\nx\n");
    EXPECT_EQ(beeps, 0);
}

}  // namespace
}  // namespace tirn::search
