// Status indicator, tiling cycle, menu key texts and function-key labels.
#include "core/frame/frame_state.h"

namespace tirn::frame {

using commands::CommandId;
using commands::CommandTable;
using commands::KeyStroke;

TwoWindowLayout nextTwoWindowLayout(TwoWindowLayout current) {
    switch (current) {
    case TwoWindowLayout::Maximised: return TwoWindowLayout::Stacked;
    case TwoWindowLayout::Stacked: return TwoWindowLayout::SideBySide;
    case TwoWindowLayout::SideBySide: return TwoWindowLayout::Maximised;
    }
    return TwoWindowLayout::Stacked;
}

std::string menuItemText(std::string_view text, CommandId commandId, const CommandTable& table) {
    std::string out(text.substr(0, text.find('\t')));
    const int row = table.findById(commandId);
    if (row < 0) return out;
    const std::string key = commands::formatKey(table.row(size_t(row)).keys[0]);
    if (!key.empty()) out += "\t" + key;
    return out;
}

CommandId functionKeyCommand(const CommandTable& table, int n, uint8_t mods) {
    if (n < 0 || n >= 12) return CommandId::None;
    const int row = table.findByKey(KeyStroke{uint8_t(commands::KeyF1 + n), mods});
    return row < 0 ? CommandId::None : table.row(size_t(row)).command;
}

std::array<std::string, 12> functionKeyLabels(const CommandTable& table, uint8_t mods) {
    std::array<std::string, 12> labels;
    for (int n = 0; n < 12; ++n) {
        const CommandId id = functionKeyCommand(table, n, mods);
        // Add-ins and user help take their captions from their own settings,
        // which the window fills in; the table gives the rest.
        if (id != CommandId::None) labels[size_t(n)] = std::string(commands::commandShortName(id));
    }
    return labels;
}

std::array<int, 2> functionKeyGaps(int fkeyMode) {
    // 0-based index of the button a gap precedes.
    return fkeyMode == 1 ? std::array<int, 2>{5, 10} : std::array<int, 2>{4, 8};
}

}  // namespace tirn::frame
