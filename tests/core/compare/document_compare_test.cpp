// Compare on documents: bookmarks replaced by the differences, both memory
// forms, the line being edited, a document compared with itself.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/compare/document_compare.h"
#include "core/document/document.h"
#include "core/document/edit_buffer.h"

namespace tirn::compare {
namespace {

// The documents are kept in docs for the whole test, so the references that make() returns stay
// valid; they all share env.
class DocumentCompareTest : public ::testing::Test {
protected:
    Document& make(const std::vector<std::string>& lines, CharacterCode code = CharacterCode::Ansi) {
        auto doc = std::make_unique<Document>(env);
        doc->characterCode = code;
        for (const std::string& l : lines) doc->lines().appendText(l);
        // The vector holds pointers, so adding more documents later never moves the ones already
        // made.
        docs.push_back(std::move(doc));
        return *docs.back();
    }
    static std::string marks(const Document& doc) {
        std::string s;
        for (const Line* l = doc.lines().first(); l; l = l->next()) s += l->bookmarked() ? 'x' : '.';
        return s;
    }
    // With these defaults, Ansi documents take the ShiftJis memory form, which the test on both
    // forms asserts.
    void SetUp() override { env.settings = DocumentSettings::defaults(932); }
    // The edit buffer is shared, so it is released so that a line loaded in one test does not
    // affect the next.
    void TearDown() override { editBuffer().release(); }

    DocumentEnvironment env;
    std::vector<std::unique_ptr<Document>> docs;
};

TEST_F(DocumentCompareTest, OldBookmarksGiveWayToTheDifferences) {
    Document& a = make({"one", "two", "three", "four"});
    Document& b = make({"one", "two", "new", "three", "four"});
    a.lines().first()->flags |= LineBookmark;
    b.lines().last()->flags |= LineBookmark;
    // These flags are cleared so that the check below shows the comparison itself sets them.
    a.marksChanged = b.marksChanged = false;
    const CompareOutcome out = compareDocuments(a, b, {});
    EXPECT_EQ(marks(a), "....");
    // The old bookmarks are removed, and only B's inserted line is marked.
    EXPECT_EQ(marks(b), "..x..");
    EXPECT_EQ(out.markedA, 0u);
    EXPECT_EQ(out.markedB, 1u);
    EXPECT_TRUE(a.marksChanged && b.marksChanged);
}

// The same Japanese text held in Shift_JIS and in UTF-8 has no differences;
// a changed line is still found.
TEST_F(DocumentCompareTest, ShiftJisAndUtf8FormsCompareByTheirText) {
    const std::string sjisNihongo = "\x93\xfa\x96\x7b\x8c\xea";           // 日本語
    const std::string utf8Nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";
    Document& sjis = make({"title", sjisNihongo, "end"}, CharacterCode::Ansi);
    Document& utf8 = make({"title", utf8Nihongo, "end"}, CharacterCode::Utf8);
    ASSERT_EQ(sjis.memoryForm(), MemoryForm::ShiftJis);
    ASSERT_EQ(utf8.memoryForm(), MemoryForm::Utf8);
    EXPECT_FALSE(compareDocuments(sjis, utf8, {}).anyDifference());
    EXPECT_FALSE(compareDocuments(utf8, sjis, {}).anyDifference());
    Document& changed = make({"title", utf8Nihongo + "!", "end"}, CharacterCode::Utf8);
    // Both documents get marks: the changed line is marked on each side.
    compareDocuments(sjis, changed, {});
    EXPECT_EQ(marks(sjis), ".x.");
    EXPECT_EQ(marks(changed), ".x.");
}

TEST_F(DocumentCompareTest, TheLineBeingEditedIsComparedAsItStands) {
    Document& a = make({"alpha", "beta"});
    Document& b = make({"alpha", "beta!"});
    // The caret is placed at 4 and moved to 5, and the character before it is erased, so the
    // buffer holds "beta" while the stored line still reads "beta!"; the comparison uses the
    // buffer.
    editBuffer().load(b, b.lines().last(), 4);
    editBuffer().moveCaret(5);
    editBuffer().eraseBefore(1);   // "beta!" becomes "beta" in the buffer only
    EXPECT_FALSE(compareDocuments(a, b, {}).anyDifference());
}

TEST_F(DocumentCompareTest, ADocumentComparedWithItselfHasNoDifference) {
    Document& a = make({"x", "y"});
    a.lines().first()->flags |= LineBookmark;
    // Comparing a document with itself also clears its old bookmark and leaves no marks.
    EXPECT_FALSE(compareDocuments(a, a, {}).anyDifference());
    EXPECT_EQ(marks(a), "..");
}

}  // namespace
}  // namespace tirn::compare
