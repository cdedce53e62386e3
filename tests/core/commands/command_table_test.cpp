// The command table's shape, its lookups and the texts behind its ids.
#include <gtest/gtest.h>

#include <set>

#include "core/app/string_table.h"
#include "core/commands/command_table.h"

namespace tirn::commands {
namespace {

TEST(CommandTable, ShapeIsFixed) {
    CommandTable t;
    ASSERT_EQ(t.size(), 182u);
    std::set<std::string> names;
    std::set<uint16_t> ids;
    for (const auto& e : t.rows()) {
        EXPECT_TRUE((e.viewId == 0) != (e.frameId == 0)) << e.name;
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
        EXPECT_TRUE(ids.insert(e.id()).second) << "duplicate id " << e.id();
    }
    EXPECT_EQ(t.row(0).name, "CsrUp");
    EXPECT_EQ(t.row(181).name, "Nop");
    EXPECT_EQ(t.row(181).frameId, 123);
    EXPECT_EQ(t.prefixes(), "KOQ");
}

TEST(CommandTable, Lookups) {
    CommandTable t;
    EXPECT_EQ(t.findByName("CsrUp"), 0);
    EXPECT_EQ(t.findByName("csrup"), -1);  // names are case-sensitive
    EXPECT_EQ(t.findByName("CsrU"), -1);
    EXPECT_EQ(t.findById(0), -1);          // many rows hold 0 in one id field
    EXPECT_EQ(t.findById(58454), t.findByName("AllSaveQuit"));
    EXPECT_EQ(t.findById(191), t.findByName("SelectEnd"));
    EXPECT_EQ(t.findById(1), -1);
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+K^L")), "ChangeCase");
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+S")), "SaveFile");
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+Home")), "TextTop");  // the second key
    EXPECT_EQ(t.keyToCommandName(parseKey("RBtn")), "Menu1");
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+1")), "");
    EXPECT_EQ(t.keyToCommandName(kNoKey), "");  // rows without keys never match
}

TEST(CommandTable, FirstRowWinsForASharedKey) {
    CommandTable t;
    const int later = t.findByName("Grep");
    t.row(size_t(later)).keys[0] = parseKey("Up");
    EXPECT_EQ(t.keyToCommandName(parseKey("Up")), "CsrUp");
    EXPECT_EQ(t.findAllByKey(parseKey("Up")), (std::vector<int>{0, later}));
}

TEST(CommandTable, EveryCommandButAddinsAndNopHasBothTexts) {
    CommandTable t;
    for (UiLanguage lang : {UiLanguage::English, UiLanguage::Japanese}) {
        setCurrentLanguage(lang);
        for (const auto& e : t.rows()) {
            const bool textless = e.name.rfind("Addin", 0) == 0 || e.name == "Nop";
            EXPECT_EQ(commandShortName(e.id()).empty(), textless) << e.name;
            EXPECT_EQ(commandPrompt(e.id()).empty(), textless) << e.name;
        }
    }
    setCurrentLanguage(UiLanguage::English);
    EXPECT_EQ(commandShortName(58410), "PageUp");
    EXPECT_EQ(commandShortName(58412), "RollUp");
    EXPECT_EQ(commandShortName(58452), "Save&Close");
}

TEST(CommandTable, PrefixListKeepsLettersOnly) {
    CommandTable t;
    t.setPrefixes("Ka1OQ@_ABCDEFG");
    EXPECT_EQ(t.prefixes(), "KOQ@_ABCDE");
    EXPECT_TRUE(t.isPrefix('K'));
    EXPECT_FALSE(t.isPrefix('G'));
    EXPECT_FALSE(t.isPrefix(0));
}

TEST(CommandTable, GroupStarts) {
    CommandTable t;
    std::vector<std::string> starts;
    for (size_t i = 0; i < t.size(); ++i)
        if (t.isGroupStart(i)) starts.push_back(t.row(i).name);
    EXPECT_EQ(starts, (std::vector<std::string>{"CsrUp", "BackSpace", "EditCopy", "RollUp",
                                                "TextTop", "SearchFwd", "NewFile", "Split",
                                                "RecordKey", "Nop"}));
}

}  // namespace
}  // namespace tirn::commands
