// The character-code and return-code menu items and their check marks.
#include "core/frame/code_menu.h"

#include "core/document/character_code.h"

namespace tirn::frame {

const std::vector<CodeMenuItem>& codeMenuItems() {
    using S = CodeMenuItem::Sets;
    using C = commands::CommandId;
    static const std::vector<CodeMenuItem> items{
        {C::CodeAnsi, 96312, S::CharacterCode, CodeAnsi, false},
        {C::CodeJis, 96313, S::CharacterCode, CodeJis, false},
        {C::CodeEucLf, 96314, S::CharacterCode, CodeEuc, true},
        {C::CodeEuc, 96315, S::CharacterCode, CodeEuc, false},
        {C::CodeUnicode, 96316, S::CharacterCode, CodeUnicode, false},
        {C::CodeUnicodeBE, 96317, S::CharacterCode, CodeUnicodeBE, false},
        {C::CodeUtf8, 96318, S::CharacterCode, CodeUtf8, false},
        {C::ReturnDefault, 96319, S::ReturnCode, ReturnDefault, false},
        {C::ReturnCRLF, 96320, S::ReturnCode, ReturnCRLF, false},
        {C::ReturnLF, 96321, S::ReturnCode, ReturnLF, false},
        {C::ReturnCR, 96322, S::ReturnCode, ReturnCR, false},
    };
    return items;
}

std::optional<CodeMenuItem> findCodeMenuItem(commands::CommandId id) {
    for (const CodeMenuItem& item : codeMenuItems())
        if (item.id == id) return item;
    return std::nullopt;
}

bool codeMenuItemChecked(const CodeMenuItem& item, int characterCode, int returnCode) {
    if (item.sets == CodeMenuItem::Sets::ReturnCode) return returnCode == item.value;
    if (characterCode != item.value) return false;
    if (item.value != CodeEuc) return true;
    return item.eucLf == (returnCode == ReturnLF);
}

}  // namespace tirn::frame
