// The character-code and return-code menu items and their check marks.
#include "core/frame/code_menu.h"

#include "core/platform/character_code.h"

namespace tirn::frame {

// Built once on first call as a function-local static, so the returned reference stays valid for
// the rest of the run; findCodeMenuItem scans this same vector in order.
const std::vector<CodeMenuItem>& codeMenuItems() {
    using S = CodeMenuItem::Sets;
    using C = commands::CommandId;
    // Both EUC entries carry CharacterCode::Euc and differ only in eucLf. Every return-code entry
    // has eucLf false, and codeMenuItemChecked ignores that flag for them.
    static const std::vector<CodeMenuItem> items{
        {C::CodeAnsi, 96312, S::CharacterCode, CharacterCode::Ansi, false},
        {C::CodeJis, 96313, S::CharacterCode, CharacterCode::Jis, false},
        {C::CodeEucLf, 96314, S::CharacterCode, CharacterCode::Euc, true},
        {C::CodeEuc, 96315, S::CharacterCode, CharacterCode::Euc, false},
        {C::CodeUnicode, 96316, S::CharacterCode, CharacterCode::Unicode, false},
        {C::CodeUnicodeBE, 96317, S::CharacterCode, CharacterCode::UnicodeBE, false},
        {C::CodeUtf8, 96318, S::CharacterCode, CharacterCode::Utf8, false},
        {C::ReturnDefault, 96319, S::ReturnCode, ReturnCode::Default, false},
        {C::ReturnCRLF, 96320, S::ReturnCode, ReturnCode::CRLF, false},
        {C::ReturnLF, 96321, S::ReturnCode, ReturnCode::LF, false},
        {C::ReturnCR, 96322, S::ReturnCode, ReturnCode::CR, false},
    };
    return items;
}

// Returns a copy of the first entry with this id; an id not in the table, for example any non-code
// command, gives nullopt.
std::optional<CodeMenuItem> findCodeMenuItem(commands::CommandId id) {
    for (const CodeMenuItem& item : codeMenuItems())
        if (item.id == id) return item;
    return std::nullopt;
}

// A return-code item is checked when the document's return code equals its own; the character code
// plays no part in that case.
bool codeMenuItemChecked(const CodeMenuItem& item, CharacterCode characterCode, ReturnCode returnCode) {
    if (const ReturnCode* sets = std::get_if<ReturnCode>(&item.value)) return returnCode == *sets;
    const CharacterCode sets = std::get<CharacterCode>(item.value);
    if (characterCode != sets) return false;
    // For EUC the return code decides between the two items. With Euc and LF only CodeEucLf is
    // checked; with Euc and CRLF only CodeEuc is.
    if (sets != CharacterCode::Euc) return true;
    return item.eucLf == (returnCode == ReturnCode::LF);
}

}  // namespace tirn::frame
