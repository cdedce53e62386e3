// The character-code and return-code menu items: their check marks for every
// pair of codes a document can hold.
#include <gtest/gtest.h>

#include <set>

#include "core/platform/character_code.h"
#include "core/frame/code_menu.h"

namespace tirn::frame {
namespace {

// The ids checked for one document state.
std::set<commands::CommandId> checkedFor(CharacterCode characterCode, ReturnCode returnCode) {
    // Collects every item that codeMenuItemChecked reports as checked for this pair of codes.
    std::set<commands::CommandId> ids;
    for (const CodeMenuItem& item : codeMenuItems())
        if (codeMenuItemChecked(item, characterCode, returnCode)) ids.insert(item.id);
    return ids;
}

// EUC has two character-code items: CodeEucLf is checked only with LF, and CodeEuc is checked with
// every other return code.
TEST(CodeMenu, ExactlyOneCodeAndOneReturnCodeAreChecked) {
    using C = commands::CommandId;
    struct Case {
        CharacterCode code;
        ReturnCode ret;
        std::set<commands::CommandId> checked;
    };
    const Case cases[] = {
        {CharacterCode::Ansi, ReturnCode::Default, {C::CodeAnsi, C::ReturnDefault}},
        {CharacterCode::Jis, ReturnCode::CRLF, {C::CodeJis, C::ReturnCRLF}},
        {CharacterCode::Euc, ReturnCode::LF, {C::CodeEucLf, C::ReturnLF}},       // EUC-JP (EOL=LF)
        {CharacterCode::Euc, ReturnCode::Default, {C::CodeEuc, C::ReturnDefault}},  // EUC (EOL=Default)
        {CharacterCode::Euc, ReturnCode::CR, {C::CodeEuc, C::ReturnCR}},
        {CharacterCode::Unicode, ReturnCode::CRLF, {C::CodeUnicode, C::ReturnCRLF}},
        {CharacterCode::UnicodeBE, ReturnCode::LF, {C::CodeUnicodeBE, C::ReturnLF}},
        {CharacterCode::Utf8, ReturnCode::CR, {C::CodeUtf8, C::ReturnCR}},
    };
    // Each failure names both codes by their stored numbers.
    for (const Case& c : cases) EXPECT_EQ(checkedFor(c.code, c.ret), c.checked) << storedNumber(c.code) << "/" << storedNumber(c.ret);
}

TEST(CodeMenu, LookupByIdAndUnknownIds) {
    using C = commands::CommandId;
    // ASSERT first, because the next lines dereference what it finds.
    ASSERT_TRUE(findCodeMenuItem(C::CodeEucLf));
    EXPECT_TRUE(findCodeMenuItem(C::CodeEucLf)->eucLf);
    EXPECT_EQ(findCodeMenuItem(C::ReturnCR)->sets, CodeMenuItem::Sets::ReturnCode);
    // An id that belongs to no code-menu item finds nothing.
    EXPECT_FALSE(findCodeMenuItem(C::DeFormat));
    // Seven character-code items and four return-code items, all of them named in the cases above.
    EXPECT_EQ(codeMenuItems().size(), 11u);
}

}  // namespace
}  // namespace tirn::frame
