// The character-code and return-code menu items and their check marks.
#include "core/frame/code_menu.h"

#include "core/platform/character_code.h"

namespace tirn::frame {

const std::vector<CodeMenuItem>& codeMenuItems() {
    using S = CodeMenuItem::Sets;
    static const std::vector<CodeMenuItem> items{
        {32820, 96312, S::CharacterCode, CharacterCode::Ansi, false},
        {32819, 96313, S::CharacterCode, CharacterCode::Jis, false},
        {32818, 96314, S::CharacterCode, CharacterCode::Euc, true},
        {32839, 96315, S::CharacterCode, CharacterCode::Euc, false},
        {32840, 96316, S::CharacterCode, CharacterCode::Unicode, false},
        {32841, 96317, S::CharacterCode, CharacterCode::UnicodeBE, false},
        {32842, 96318, S::CharacterCode, CharacterCode::Utf8, false},
        {32821, 96319, S::ReturnCode, ReturnCode::Default, false},
        {32822, 96320, S::ReturnCode, ReturnCode::CRLF, false},
        {32823, 96321, S::ReturnCode, ReturnCode::LF, false},
        {32824, 96322, S::ReturnCode, ReturnCode::CR, false},
    };
    return items;
}

std::optional<CodeMenuItem> findCodeMenuItem(uint16_t id) {
    for (const CodeMenuItem& item : codeMenuItems())
        if (item.id == id) return item;
    return std::nullopt;
}

bool codeMenuItemChecked(const CodeMenuItem& item, CharacterCode characterCode, ReturnCode returnCode) {
    if (const ReturnCode* sets = std::get_if<ReturnCode>(&item.value)) return returnCode == *sets;
    const CharacterCode sets = std::get<CharacterCode>(item.value);
    if (characterCode != sets) return false;
    if (sets != CharacterCode::Euc) return true;
    return item.eucLf == (returnCode == ReturnCode::LF);
}

}  // namespace tirn::frame
