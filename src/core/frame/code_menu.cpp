// The character-code and return-code menu items and their check marks.
#include "core/frame/code_menu.h"

#include "core/document/character_code.h"

namespace tirn::frame {

const std::vector<CodeMenuItem>& codeMenuItems() {
    using S = CodeMenuItem::Sets;
    static const std::vector<CodeMenuItem> items{
        {32820, 96312, S::CharacterCode, CodeAnsi, false},
        {32819, 96313, S::CharacterCode, CodeJis, false},
        {32818, 96314, S::CharacterCode, CodeEuc, true},
        {32839, 96315, S::CharacterCode, CodeEuc, false},
        {32840, 96316, S::CharacterCode, CodeUnicode, false},
        {32841, 96317, S::CharacterCode, CodeUnicodeBE, false},
        {32842, 96318, S::CharacterCode, CodeUtf8, false},
        {32821, 96319, S::ReturnCode, ReturnDefault, false},
        {32822, 96320, S::ReturnCode, ReturnCRLF, false},
        {32823, 96321, S::ReturnCode, ReturnLF, false},
        {32824, 96322, S::ReturnCode, ReturnCR, false},
    };
    return items;
}

std::optional<CodeMenuItem> findCodeMenuItem(uint16_t id) {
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
