// The outline of bookmarked lines: its shape, folding by level, following the
// caret, Delete and its undoing, the copy texts, labels and stale lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/outline/outline_text.h"
#include "core/outline/outline_tree.h"

namespace tirn::outline {
namespace {

using Id = OutlineTree::ItemId;

class OutlineTreeTest : public ::testing::Test {
protected:
    // Lines starting with "*" are bookmarked (the "*" is not part of the text).
    void open(const std::vector<std::string>& lines) {
        tree.build(nullptr, 8, false);
        doc = std::make_unique<Document>(env);
        for (const std::string& l : lines) {
            const bool marked = !l.empty() && l[0] == '*';
            Line* line = doc->lines().appendText(marked ? l.substr(1) : l);
            if (marked) line->flags |= LineBookmark;
        }
        tree.build(doc.get(), 8, false);
    }
    // Each item in outline order as its label, indented by depth, joined by "|".
    std::string shape(bool visibleOnly = false) const {
        std::string s;
        tree.walk(
            [&](Id id) {
                if (!s.empty()) s += '|';
                s += std::string(size_t(tree.item(id).depth - 1), '>');
                s += itemLabel(tree.item(id).line->content(), MemoryForm::SingleByte);
            },
            visibleOnly);
        return s;
    }
    Id itemAt(size_t lineNo) const { return tree.itemOf(doc->lines().lineAt(lineNo)); }
    std::string marks() const {
        std::string s;
        for (const Line* l = doc->lines().first(); l; l = l->next()) s += l->bookmarked() ? 'x' : '.';
        return s;
    }

    DocumentEnvironment env;
    std::unique_ptr<Document> doc;
    OutlineTree tree;
};

TEST_F(OutlineTreeTest, DeeperLinesGoUnderTheNearestShallowerOne) {
    struct Case {
        std::vector<std::string> lines;
        const char* shape;
    } cases[] = {
        {{"*1. a", "*1.1 b", "text", "*2. c"}, "1. a|>1.1 b|2. c"},
        {{"*      deep", "*top"}, "deep|top"},                         // level 6, then 0: both under the root
        {{"*1. a", "*    four", "*  two"}, "1. a|>four|>two"},         // between two levels: under the shallower
        {{"*1. a", "*", "*2. b"}, "1. a|2. b"},                          // an empty bookmarked line is not listed
        {{"no marks", "at all"}, ""},
    };
    for (const Case& c : cases) {
        open(c.lines);
        EXPECT_EQ(shape(), c.shape);
        EXPECT_FALSE(doc->marksChanged);
    }
}

TEST_F(OutlineTreeTest, OpeningAndClosingByLevel) {
    open({"*1. a", "*1.1 b", "*1.1.1 c", "*2. d"});
    EXPECT_EQ(tree.openLevel(), 0);
    EXPECT_EQ(shape(true), "1. a|2. d");
    tree.openOneLevel();
    EXPECT_EQ(tree.openLevel(), 1);
    EXPECT_EQ(shape(true), "1. a|>1.1 b|2. d");
    tree.openOneLevel();
    tree.openOneLevel();   // no third level: it stays at the deepest there is
    EXPECT_EQ(tree.openLevel(), 2);
    EXPECT_EQ(shape(true), "1. a|>1.1 b|>>1.1.1 c|2. d");
    tree.closeOneLevel();
    EXPECT_EQ(shape(true), "1. a|>1.1 b|2. d");
    // A rebuild keeps the open level.
    doc->marksChanged = true;
    tree.build(doc.get(), 8, false);
    EXPECT_EQ(shape(true), "1. a|>1.1 b|2. d");
}

TEST_F(OutlineTreeTest, TheCaretSelectsTheNearestItemAboveOrTheFoldedOneHoldingIt) {
    open({"intro", "*1. a", "body", "*1.1 b", "body", "*2. c", "end"});
    const auto caretOn = [&](size_t n) { return tree.itemForCaret(doc->lines().lineAt(n)); };
    EXPECT_EQ(caretOn(0), OutlineTree::kRoot);
    EXPECT_EQ(caretOn(2), itemAt(1));
    EXPECT_EQ(caretOn(4), itemAt(1));    // 1.1 is folded inside 1.
    tree.openOneLevel();
    EXPECT_EQ(caretOn(4), itemAt(3));
    EXPECT_EQ(caretOn(6), itemAt(5));
    EXPECT_EQ(tree.lineNumberOf(itemAt(3)), 3);
    // A bookmark set since the tree was built has no item yet: rebuild first.
    doc->lines().lineAt(6)->flags |= LineBookmark;
    doc->marksChanged = true;   // as MarkLine does
    EXPECT_EQ(caretOn(6), OutlineTree::kNone);
    EXPECT_TRUE(tree.needsRebuild());
    tree.build(doc.get(), 8, false);
    EXPECT_EQ(caretOn(6), itemAt(6));
}

TEST_F(OutlineTreeTest, DeleteTogglesASectionAndLeavingDropsTheLeaves) {
    open({"*1. a", "*1.1 b", "plain", "*1.2 c", "*2. d"});
    const Id parent = itemAt(0);
    EXPECT_EQ(tree.toggleMark(parent).size(), 3u);
    EXPECT_EQ(marks(), "....x");
    EXPECT_EQ(tree.toggleMark(parent).size(), 3u);    // a second Delete brings them back
    EXPECT_EQ(marks(), "xx.xx");
    tree.toggleMark(parent);
    EXPECT_TRUE(tree.dropUnmarkedLeaves());
    EXPECT_EQ(shape(), "1. a|2. d");                  // the parent stays until the next rebuild
    EXPECT_FALSE(tree.item(parent).removed);
    EXPECT_EQ(tree.itemOf(doc->lines().lineAt(1)), OutlineTree::kNone);
    EXPECT_TRUE(tree.dropUnmarkedLeaves());           // leaving again: it has no children left
    EXPECT_EQ(shape(), "2. d");
    EXPECT_FALSE(tree.dropUnmarkedLeaves());
    EXPECT_TRUE(tree.toggleMark(OutlineTree::kRoot).empty());
    doc->marksChanged = true;
    tree.build(doc.get(), 8, false);
    EXPECT_EQ(shape(), "2. d");
}

TEST_F(OutlineTreeTest, CopyTexts) {
    open({"*1. a", "*1.1 b", "plain", "*2. c", "tail"});
    EXPECT_EQ(itemsText(tree, false), "1. a\n1.1 b\n2. c\n");
    EXPECT_EQ(itemsText(tree, true), "1. a\n2. c\n");              // 1.1 is folded
    EXPECT_EQ(sectionText(tree, itemAt(0)), "1. a\n1.1 b\nplain\n");
    EXPECT_EQ(sectionText(tree, itemAt(1)), "1.1 b\nplain\n");
    EXPECT_EQ(sectionText(tree, itemAt(3)), "2. c\ntail\n");
    EXPECT_EQ(sectionText(tree, OutlineTree::kRoot), "1. a\n1.1 b\nplain\n2. c\ntail\n");
    open({"no", "marks"});
    EXPECT_EQ(itemsText(tree, false), "");
    EXPECT_EQ(itemsText(tree, true), "");
    EXPECT_EQ(sectionText(tree, OutlineTree::kRoot), "no\nmarks\n");
}

TEST(OutlineText, LabelsAreCutOnACharacterBoundary) {
    const std::string longLine(200, 'x');
    EXPECT_EQ(itemLabel(longLine, MemoryForm::SingleByte), std::string(127, 'x') + "...");
    EXPECT_EQ(itemLabel("  \tindented", MemoryForm::SingleByte), "indented");
    std::string sjis = "aa";
    while (sjis.size() < 200) sjis += "\x82\xa0";   // あ
    EXPECT_EQ(itemLabel(sjis, MemoryForm::ShiftJis), sjis.substr(0, 126) + "...");
    std::string utf8 = "a";
    while (utf8.size() < 200) utf8 += "\xe3\x81\x82";
    EXPECT_EQ(itemLabel(utf8, MemoryForm::Utf8), utf8.substr(0, 127) + "...");
    EXPECT_EQ(itemLabel(std::string(127, 'y'), MemoryForm::SingleByte), std::string(127, 'y'));
}

TEST_F(OutlineTreeTest, ALineThatLeavesTheDocumentLeavesItsItemEmpty) {
    open({"*1. a", "*2. b", "*3. c"});
    Line* gone = doc->lines().lineAt(1);
    const Id item = itemAt(1);
    doc->lines().unlink(gone);
    doc->lines().freeLine(gone);
    EXPECT_EQ(tree.item(item).line, nullptr);
    EXPECT_TRUE(tree.needsRebuild());
    EXPECT_TRUE(tree.toggleMark(item).empty());
    EXPECT_EQ(tree.lineNumberOf(item), -1);
    EXPECT_EQ(itemsText(tree, false), "1. a\n3. c\n");
    tree.build(doc.get(), 8, false);
    EXPECT_EQ(shape(), "1. a|3. c");
    // Every line replaced (a reload), then the document closed under the tree.
    doc->lines().freeAll();
    EXPECT_EQ(itemsText(tree, false), "");
    doc.reset();
    tree.forgetDocument();
    EXPECT_FALSE(tree.needsRebuild());
    EXPECT_EQ(tree.itemCount(), 0u);
}

TEST_F(OutlineTreeTest, EverDeeperHeadingsBuildWithoutRecursion) {
    tree.build(nullptr, 8, false);
    doc = std::make_unique<Document>(env);
    for (int i = 1; i <= 20000; ++i)   // tabs, then spaces: each line one column deeper
        doc->lines().appendText(std::string(size_t(i / 8), '\t') + std::string(size_t(i % 8), ' ') + "x")->flags |=
            LineBookmark;
    tree.build(doc.get(), 8, false);
    EXPECT_EQ(tree.itemCount(), 20001u);
    EXPECT_EQ(tree.item(tree.itemOf(doc->lines().last())).depth, 20000);
    tree.applyOpenLevel(1 << 30);
    EXPECT_EQ(tree.openLevel(), 19999);
}

}  // namespace
}  // namespace tirn::outline
