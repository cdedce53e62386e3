// The character-code and return-code menu items: their check marks for every
// pair of codes a document can hold.
#include <gtest/gtest.h>

#include <set>

#include "core/platform/character_code.h"
#include "core/frame/code_menu.h"

namespace tirn::frame {
namespace {

// The ids checked for one document state.
std::set<uint16_t> checkedFor(CharacterCode characterCode, ReturnCode returnCode) {
    std::set<uint16_t> ids;
    for (const CodeMenuItem& item : codeMenuItems())
        if (codeMenuItemChecked(item, characterCode, returnCode)) ids.insert(item.id);
    return ids;
}

TEST(CodeMenu, ExactlyOneCodeAndOneReturnCodeAreChecked) {
    struct Case {
        CharacterCode code;
        ReturnCode ret;
        std::set<uint16_t> checked;
    };
    const Case cases[] = {
        {CharacterCode::Ansi, ReturnCode::Default, {32820, 32821}},
        {CharacterCode::Jis, ReturnCode::CRLF, {32819, 32822}},
        {CharacterCode::Euc, ReturnCode::LF, {32818, 32823}},       // EUC-JP (EOL=LF)
        {CharacterCode::Euc, ReturnCode::Default, {32839, 32821}},  // EUC (EOL=Default)
        {CharacterCode::Euc, ReturnCode::CR, {32839, 32824}},
        {CharacterCode::Unicode, ReturnCode::CRLF, {32840, 32822}},
        {CharacterCode::UnicodeBE, ReturnCode::LF, {32841, 32823}},
        {CharacterCode::Utf8, ReturnCode::CR, {32842, 32824}},
    };
    for (const Case& c : cases) EXPECT_EQ(checkedFor(c.code, c.ret), c.checked) << storedNumber(c.code) << "/" << storedNumber(c.ret);
}

TEST(CodeMenu, LookupByIdAndUnknownIds) {
    ASSERT_TRUE(findCodeMenuItem(32818));
    EXPECT_TRUE(findCodeMenuItem(32818)->eucLf);
    EXPECT_EQ(findCodeMenuItem(32824)->sets, CodeMenuItem::Sets::ReturnCode);
    EXPECT_FALSE(findCodeMenuItem(32825));
    EXPECT_EQ(codeMenuItems().size(), 11u);
}

}  // namespace
}  // namespace tirn::frame
