// The command table's default rows and its groups. The rows themselves are
// the TIRN_COMMAND lines of commands.def, in their order.
#include "core/commands/command_table.h"

namespace tirn::commands {

const std::vector<CommandDefinition>& commandDefinitions() {
    static const std::vector<CommandDefinition> rows{
#define TIRN_COMMAND(name, id, handler, key1, key2) {#name, CommandId::name, Handler::handler, key1, key2},
#include "core/commands/commands.def"
    };
    return rows;
}

const std::vector<std::string_view>& groupStartNames() {
    static const std::vector<std::string_view> names{
        "CsrUp", "BackSpace", "EditCopy", "RollUp", "TextTop",
        "SearchFwd", "NewFile", "Split", "RecordKey", "Nop",
    };
    return names;
}

}  // namespace tirn::commands
