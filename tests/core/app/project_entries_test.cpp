// A document's project entry: saved and opened again it comes back the same,
// and the entry's "not given" values leave the document's own settings.
#include <gtest/gtest.h>

#include "core/app/startup/project_entries.h"

namespace tirn::startup {
namespace {

ProjectDocument sampleDocument() {
    ProjectDocument d;
    d.path = "/home/u/notes.txt";
    d.readOnly = true;
    d.caretLine = 1234;
    d.placement.showCmd = userdata::kShowMaximized;
    d.placement.left = 10, d.placement.top = 20, d.placement.right = 610, d.placement.bottom = 420;
    d.tabWidth = 4;
    d.wrapColumn = 0;   // no wrap is a setting of its own, not "not given"
    d.autoIndent = true;
    d.softTab = true;
    return d;
}

TEST(ProjectEntries, DocumentComesBackThroughEntryAndFile) {
    ProjectDocument workCopy = sampleDocument();
    workCopy.path = "/data/Untitled1.twk";
    workCopy.workCopy = true;
    workCopy.readOnly = false;
    workCopy.multibyteSpaceIndent = true;
    workCopy.tabWidth.reset();
    workCopy.wrapColumn.reset();
    for (const ProjectDocument& doc : {sampleDocument(), workCopy}) {
        EXPECT_EQ(projectDocumentOf(projectEntryOf(doc)), doc) << doc.path;
        // Through the bytes of a workspace file as well: the fields the file holds are the ones kept.
        userdata::ProjectFile file;
        file.entries.push_back(projectEntryOf(doc));
        const userdata::ProjectReadResult read = userdata::parseProjectFile(userdata::formatProjectFile(file).bytes);
        ASSERT_TRUE(read.ok);
        ASSERT_EQ(read.project.entries.size(), 1u);
        EXPECT_EQ(projectDocumentOf(read.project.entries[0]), doc) << doc.path;
    }
}

TEST(ProjectEntries, EntryValuesTheDocumentKeepsOrTakes) {
    struct Case {
        int32_t tab, column, flag;
        std::optional<int> tabWidth, wrapColumn;
        bool on;
    };
    const Case cases[] = {
        {0, -1, 0, std::nullopt, std::nullopt, false},   // nothing given: the document's own
        {-3, -7, 1, std::nullopt, std::nullopt, true},    // out of range is not given either
        {1, 0, 2, 1, 0, true},                            // any nonzero flag is on
        {8, 120, -1, 8, 120, true},
    };
    for (const Case& c : cases) {
        userdata::ProjectEntry e;
        e.tab = c.tab, e.column = c.column;
        e.autoIndent = e.dbcsSpaceIndent = e.softTab = c.flag;
        const ProjectDocument d = projectDocumentOf(e);
        EXPECT_EQ(d.tabWidth, c.tabWidth) << c.tab;
        EXPECT_EQ(d.wrapColumn, c.wrapColumn) << c.column;
        EXPECT_EQ(d.autoIndent, c.on) << c.flag;
        EXPECT_EQ(d.multibyteSpaceIndent, c.on) << c.flag;
        EXPECT_EQ(d.softTab, c.on) << c.flag;
    }
}

TEST(ProjectEntries, OnlyARealRectanglePlacesTheWindow) {
    userdata::WindowPlacement p;
    EXPECT_FALSE(hasWindowRect(p));   // all zero: written without a placement
    p.left = 100, p.right = 50;
    EXPECT_FALSE(hasWindowRect(p));
    p.right = 101;
    EXPECT_TRUE(hasWindowRect(p));
}

}  // namespace
}  // namespace tirn::startup
