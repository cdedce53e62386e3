// Lookups in the command table and the texts of its commands.
#include "core/commands/command_table.h"

#include <algorithm>

#include "core/app/string_table.h"

namespace tirn::commands {

// Rows follow commandDefinitions() one to one, so a row's index is its place in commands.def.
// "KOQ" are the prefix letters until setPrefixes replaces them.
CommandTable::CommandTable() {
    const auto& defs = commandDefinitions();
    rows_.reserve(defs.size());
    for (const auto& d : defs) {
        CommandEntry e;
        e.keys = {parseKey(d.key1), parseKey(d.key2)};
        e.command = d.id;
        e.handler = d.handler;
        e.name = std::string(d.name);
        rows_.push_back(std::move(e));
    }
    prefixes_ = "KOQ";
}

// Linear scan with exact, case-sensitive comparison; the first match wins and -1 means no such
// name.
int CommandTable::findByName(std::string_view name) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].name == name) return int(i);
    return -1;
}

int CommandTable::findById(CommandId id) const {
    if (id == CommandId::None) return -1;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].command == id) return int(i);
    return -1;
}

// Only the first row bound to the key is returned; findAllByKey lists every row, for keys bound
// more than once.
int CommandTable::findByKey(KeyStroke key) const {
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].hasKey(key)) return int(i);
    return -1;
}

std::vector<int> CommandTable::findAllByKey(KeyStroke key) const {
    std::vector<int> found;
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].hasKey(key)) found.push_back(int(i));
    return found;
}

// An empty string means no row has the key.
std::string CommandTable::keyToCommandName(KeyStroke key) const {
    int i = findByKey(key);
    return i < 0 ? std::string() : rows_[size_t(i)].name;
}

// Keeps, in order, only bytes 0x40..0x5F ('@', 'A'..'Z' and a few signs), up to kMaxPrefixes:
// "kQ1" gives "Q".
void CommandTable::setPrefixes(std::string_view letters) {
    prefixes_.clear();
    for (char c : letters) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x40 && u <= 0x5F && prefixes_.size() < kMaxPrefixes) prefixes_ += c;
    }
}

// Code 0 is never a prefix, even though find would look for a NUL.
bool CommandTable::isPrefix(uint8_t code) const {
    return code != 0 && prefixes_.find(char(code)) != std::string::npos;
}

// Out-of-range rows are no group start. A row starts a group when its name is in
// groupStartNames().
bool CommandTable::isGroupStart(size_t row) const {
    const auto& starts = groupStartNames();
    return row < rows_.size() &&
           std::find(starts.begin(), starts.end(), rows_[row].name) != starts.end();
}

namespace {
// The string-table text of a command is "prompt\nshort name".
std::string_view commandText(CommandId id) { return str(commandNumber(id)); }
}  // namespace

std::string_view commandPrompt(CommandId id) {
    std::string_view t = commandText(id);
    // The last newline splits the text: "Save file\nSave" gives prompt "Save file" and short name
    // "Save". Text without a newline is all prompt, with an empty short name.
    size_t lf = t.rfind('\n');
    return lf == std::string_view::npos ? t : t.substr(0, lf);
}

std::string_view commandShortName(CommandId id) {
    std::string_view t = commandText(id);
    size_t lf = t.rfind('\n');
    return lf == std::string_view::npos ? std::string_view{} : t.substr(lf + 1);
}

// executeByName returns StopScript after one of these ids once the frame is closed.
bool isExitCommand(CommandId id) {
    constexpr CommandId kExitIds[] = {CommandId::AppExit, CommandId::AllSaveQuit, CommandId::Break,
                                      CommandId::WindowClose};
    return std::find(std::begin(kExitIds), std::end(kExitIds), id) != std::end(kExitIds);
}

}  // namespace tirn::commands
