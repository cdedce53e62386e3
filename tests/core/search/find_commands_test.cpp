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
