// The Edit menu's character-code and return-code items as data: what each id
// sets on the active document and when it carries a check mark.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "core/platform/character_code.h"
#include "core/commands/command_id.h"

namespace tirn::frame {

struct CodeMenuItem {
    enum class Sets { CharacterCode, ReturnCode };
    commands::CommandId id;
    int textId;      // the item's caption in the string table
    Sets sets;
    std::variant<CharacterCode, ReturnCode> value;  // what the item sets
    bool eucLf;      // "EUC-JP (EOL=LF)": EUC with LF line ends
};

// Character-code items first, in menu order, then the return-code items.
const std::vector<CodeMenuItem>& codeMenuItems();
std::optional<CodeMenuItem> findCodeMenuItem(commands::CommandId id);

// The check mark for a document with these codes. The two EUC items share the
// code and are told apart by the return code.
bool codeMenuItemChecked(const CodeMenuItem& item, CharacterCode characterCode, ReturnCode returnCode);

}  // namespace tirn::frame
