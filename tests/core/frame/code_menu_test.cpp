// The character-code and return-code menu items: their check marks for every
// pair of codes a document can hold.
#include <gtest/gtest.h>

#include <set>

#include "core/document/character_code.h"
#include "core/frame/code_menu.h"

namespace tirn::frame {
namespace {

// The ids checked for one document state.
std::set<commands::CommandId> checkedFor(int characterCode, int returnCode) {
    std::set<commands::CommandId> ids;
    for (const CodeMenuItem& item : codeMenuItems())
        if (codeMenuItemChecked(item, characterCode, returnCode)) ids.insert(item.id);
    return ids;
}

TEST(CodeMenu, ExactlyOneCodeAndOneReturnCodeAreChecked) {
    using C = commands::CommandId;
    struct Case {
        int code, ret;
        std::set<commands::CommandId> checked;
    };
    const Case cases[] = {
        {CodeAnsi, ReturnDefault, {C::CodeAnsi, C::ReturnDefault}},
        {CodeJis, ReturnCRLF, {C::CodeJis, C::ReturnCRLF}},
        {CodeEuc, ReturnLF, {C::CodeEucLf, C::ReturnLF}},       // EUC-JP (EOL=LF)
        {CodeEuc, ReturnDefault, {C::CodeEuc, C::ReturnDefault}},  // EUC (EOL=Default)
        {CodeEuc, ReturnCR, {C::CodeEuc, C::ReturnCR}},
        {CodeUnicode, ReturnCRLF, {C::CodeUnicode, C::ReturnCRLF}},
        {CodeUnicodeBE, ReturnLF, {C::CodeUnicodeBE, C::ReturnLF}},
        {CodeUtf8, ReturnCR, {C::CodeUtf8, C::ReturnCR}},
    };
    for (const Case& c : cases) EXPECT_EQ(checkedFor(c.code, c.ret), c.checked) << c.code << "/" << c.ret;
}

TEST(CodeMenu, LookupByIdAndUnknownIds) {
    using C = commands::CommandId;
    ASSERT_TRUE(findCodeMenuItem(C::CodeEucLf));
    EXPECT_TRUE(findCodeMenuItem(C::CodeEucLf)->eucLf);
    EXPECT_EQ(findCodeMenuItem(C::ReturnCR)->sets, CodeMenuItem::Sets::ReturnCode);
    EXPECT_FALSE(findCodeMenuItem(C::DeFormat));
    EXPECT_EQ(codeMenuItems().size(), 11u);
}

}  // namespace
}  // namespace tirn::frame
