// The command table's shape, its lookups and the texts behind its ids.
#include <gtest/gtest.h>

#include <set>

#include "core/app/string_table.h"
#include "core/commands/command_table.h"

namespace tirn::commands {
namespace {

TEST(CommandTable, ShapeIsFixed) {
    CommandTable t;
    // The table always has 182 rows, each with its own name and id, none of them None.
    ASSERT_EQ(t.size(), 182u);
    std::set<std::string> names;
    std::set<CommandId> ids;
    for (const auto& e : t.rows()) {
        EXPECT_NE(e.command, CommandId::None) << e.name;
        EXPECT_TRUE(names.insert(e.name).second) << "duplicate name " << e.name;
        EXPECT_TRUE(ids.insert(e.command).second) << "duplicate id " << e.id();
    }
    // A fresh table starts with the prefix letters K, O and Q.
    EXPECT_EQ(t.prefixes(), "KOQ");
}

// Key files, macros and scripts know the commands by these names and numbers,
// and key lookup by this order: the rows made from commands.def must keep them.
TEST(CommandTable, RowsKeepTheirNamesNumbersAndOrder) {
    CommandTable t;
    struct Row {
        size_t at;
        std::string_view name;
        uint16_t number;
        CommandId id;
        bool view;
    };
    // Rows are checked at fixed places, because key lookup takes the first matching row and other
    // code finds commands by position.
    const Row rows[] = {
        {0, "CsrUp", 58368, CommandId::CsrUp, true},
        {27, "DeleteLine", 58393, CommandId::DeleteLine, true},  // out of number order
        {39, "SelectEnd", 191, CommandId::SelectEnd, true},
        {60, "LockEdit", 58462, CommandId::LockEdit, false},     // a frame row among view rows
        {71, "PageUp", 58410, CommandId::PageUp, true},
        {116, "SaveFile", 57603, CommandId::SaveFile, false},
        {121, "AppExit", 32793, CommandId::AppExit, false},
        {146, "SetProperty", 115, CommandId::SetProperty, false},
        {181, "Nop", 123, CommandId::Nop, false},
    };
    for (const Row& r : rows) {
        const CommandEntry& e = t.row(r.at);
        EXPECT_EQ(e.name, r.name) << r.at;
        // id() is the stored number; it may be out of row order, as DeleteLine shows.
        EXPECT_EQ(e.id(), r.number) << r.name;
        EXPECT_EQ(e.command, r.id) << r.name;
        EXPECT_EQ(e.isView(), r.view) << r.name;
    }
    // keys[1] is the second key slot; "Ctrl+K^X" is a two-stroke key, Ctrl+K and then X.
    EXPECT_EQ(t.row(116).keys[1], parseKey("Ctrl+S"));
    EXPECT_EQ(t.row(121).keys[0], parseKey("Ctrl+K^X"));
    EXPECT_EQ(t.row(121).keys[1], parseKey("Alt+F4"));
    // Where the rows leave view commands for frame commands for good.
    EXPECT_EQ(t.row(106).name, "Compare");
    for (size_t i = 107; i < t.size(); ++i) EXPECT_FALSE(t.row(i).isView()) << t.row(i).name;
}

// Every name in commands.def stands for a number of its own; the menus' own
// ids are no rows, so scripts cannot run them by name.
TEST(CommandTable, EveryNamedIdIsDistinct) {
    struct Named {
        std::string_view name;
        CommandId id;
        bool row;
    };
    // Each TIRN_COMMAND entry is marked as a row and each TIRN_MENU_ID entry as not one, so menu
    // ids must never be found in the table.
    const Named named[] = {
#define TIRN_COMMAND(name, id, handler, key1, key2) {#name, CommandId::name, true},
#define TIRN_MENU_ID(name, id) {#name, CommandId::name, false},
#include "core/commands/commands.def"
    };
    CommandTable t;
    std::set<CommandId> seen;
    for (const Named& n : named) {
        EXPECT_NE(n.id, CommandId::None) << n.name;
        EXPECT_TRUE(seen.insert(n.id).second) << n.name << " repeats " << commandNumber(n.id);
        // findById returns the row index, or -1 when the id has no row.
        EXPECT_EQ(t.findById(n.id) >= 0, n.row) << n.name;
        if (n.row) {
            // Looking up by name and by id must land on the same row.
            EXPECT_EQ(t.findByName(n.name), t.findById(n.id)) << n.name;
        }
    }
    EXPECT_EQ(commandNumber(CommandId::SaveFile), 57603);
    EXPECT_EQ(commandNumber(CommandId::AppExit), 32793);
    EXPECT_EQ(commandNumber(CommandId::AppAbout), 57664);
    EXPECT_EQ(commandNumber(CommandId::RecentFile16), 57631);
}

// Code walks these families by place: each member must be the row of that name.
TEST(CommandTable, NumberedFamiliesAreConsecutiveRows) {
    CommandTable t;
    struct Family {
        CommandRange range;
        std::string_view prefix;
        int firstNumber;
        int size;
    };
    // Menu1..Menu5, Help1..Help10 and Addin0..AddinF, the add-ins named by one hex digit.
    const Family families[] = {{kUserMenuCommands, "Menu", 1, 5},
                               {kUserHelpCommands, "Help", 1, 10},
                               {kAddinCommands, "Addin", 0, 16}};
    for (const Family& f : families) {
        ASSERT_EQ(f.range.size(), f.size) << f.prefix;
        for (int n = 0; n < f.size; ++n) {
            // at(n) gives the id of the family's nth member, which must have a row of the expected
            // name.
            const int row = t.findById(f.range.at(n));
            ASSERT_GE(row, 0) << f.prefix << n;
            const int suffix = f.firstNumber + n;
            const std::string name = std::string(f.prefix) + (f.prefix == "Addin" ? std::string(1, "0123456789ABCDEF"[suffix])
                                                                                   : std::to_string(suffix));
            EXPECT_EQ(t.row(size_t(row)).name, name);
            EXPECT_EQ(f.range.indexOf(f.range.at(n)), n);
            EXPECT_TRUE(f.range.contains(f.range.at(n)));
        }
        // The id one past the last member lies outside the range.
        EXPECT_FALSE(f.range.contains(f.range.at(f.size)));
    }
}

TEST(CommandTable, Lookups) {
    CommandTable t;
    EXPECT_EQ(t.findByName("CsrUp"), 0);
    // Names match only whole and with exact case.
    EXPECT_EQ(t.findByName("csrup"), -1);  // names are case-sensitive
    EXPECT_EQ(t.findByName("CsrU"), -1);
    EXPECT_EQ(t.findById(CommandId::None), -1);
    EXPECT_EQ(t.findById(CommandId::AllSaveQuit), t.findByName("AllSaveQuit"));
    EXPECT_EQ(t.findById(CommandId::SelectEnd), t.findByName("SelectEnd"));
    EXPECT_EQ(t.findById(CommandId::AppAbout), -1);  // a menu's own id, no row
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+K^L")), "ChangeCase");
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+S")), "SaveFile");
    // A key in either slot matches; Ctrl+Home is TextTop's second key.
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+Home")), "TextTop");  // the second key
    EXPECT_EQ(t.keyToCommandName(parseKey("RBtn")), "Menu1");
    EXPECT_EQ(t.keyToCommandName(parseKey("Ctrl+1")), "");
    // kNoKey never matches, although many rows hold it.
    EXPECT_EQ(t.keyToCommandName(kNoKey), "");  // rows without keys never match
}

// When two rows share a key, name lookup gives the earlier row, while findAllByKey lists every
// holder in table order.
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
            // rfind at position 0 tests whether the name starts with "Addin".
            const bool textless = e.name.rfind("Addin", 0) == 0 || e.name == "Nop";
            EXPECT_EQ(commandShortName(e.command).empty(), textless) << e.name;
            EXPECT_EQ(commandPrompt(e.command).empty(), textless) << e.name;
        }
    }
    setCurrentLanguage(UiLanguage::English);
    EXPECT_EQ(commandShortName(CommandId::PageUp), "PageUp");
    // A short name may differ from the row name: NormalRlUp shows "RollUp", and SaveClose carries
    // the "&" of a menu accelerator.
    EXPECT_EQ(commandShortName(CommandId::NormalRlUp), "RollUp");
    EXPECT_EQ(commandShortName(CommandId::SaveClose), "Save&Close");
}

TEST(CommandTable, PrefixListKeepsLettersOnly) {
    CommandTable t;
    t.setPrefixes("Ka1OQ@_ABCDEFG");
    // Lower case and digits are dropped, '@' and '_' stay, and the list stops at ten characters,
    // cutting F and G.
    EXPECT_EQ(t.prefixes(), "KOQ@_ABCDE");
    EXPECT_TRUE(t.isPrefix('K'));
    EXPECT_FALSE(t.isPrefix('G'));
    // The zero character is never a prefix.
    EXPECT_FALSE(t.isPrefix(0));
}

TEST(CommandTable, GroupStarts) {
    CommandTable t;
    std::vector<std::string> starts;
    for (size_t i = 0; i < t.size(); ++i)
        if (t.isGroupStart(i)) starts.push_back(t.row(i).name);
    // The first row starts a group, and so does the last row, Nop.
    EXPECT_EQ(starts, (std::vector<std::string>{"CsrUp", "BackSpace", "EditCopy", "RollUp",
                                                "TextTop", "SearchFwd", "NewFile", "Split",
                                                "RecordKey", "Nop"}));
}

}  // namespace
}  // namespace tirn::commands
