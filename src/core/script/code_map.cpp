// The compiler's address-to-source table, read when a script stops.
#include "core/script/code_map.h"

#include <algorithm>

namespace tirn::script {

int CodeMap::addProcedure(std::string name) {
    procedures_.push_back(std::move(name));
    // The number is the index just pushed, counting from 0; nothing is searched, so a name added
    // twice gets two numbers.
    return int(procedures_.size()) - 1;
}

int CodeMap::addFile(std::string path) {
    size_t slash = path.find_last_of('/');
    // Only the part after the last '/' is kept, so "lib/a.inc" is stored as "a.inc"; a path
    // without a slash is kept whole.
    files_.push_back(slash == std::string::npos ? std::move(path) : path.substr(slash + 1));
    return int(files_.size()) - 1;
}

void CodeMap::addRow(uint32_t address, int procedure, int file, int line) {
    // A row at the last row's address means the earlier line emitted no code, so that row is
    // dropped before the new one is merged or added.
    if (!rows_.empty() && rows_.back().address == address) rows_.pop_back();
    // Rows are kept only where the place changes, so a run of code from one line is one row
    // starting at its first address.
    if (!rows_.empty() && rows_.back().procedure == procedure && rows_.back().file == file &&
        rows_.back().line == line)
        return;  // the same line goes on
    rows_.push_back({address, procedure, file, line});
}

std::optional<SourcePlace> CodeMap::find(uint32_t address) const {
    // upper_bound needs rows sorted by address; with rows at 0x10 and 0x20, address 0x1F stops at
    // the 0x20 row and the 0x10 row is used.
    auto after = std::upper_bound(rows_.begin(), rows_.end(), address,
                                  [](uint32_t a, const Row& r) { return a < r.address; });
    // An address below the first row has no place.
    if (after == rows_.begin()) return std::nullopt;
    const Row& r = *(after - 1);
    return SourcePlace{procedures_[size_t(r.procedure)], files_[size_t(r.file)], r.line};
}

}  // namespace tirn::script
