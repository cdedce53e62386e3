// Reads the line-based user data files: "\n"-ended lines with a byte limit per
// file; a last line without "\n" still counts, and nothing is read past the data.
#include "core/app/userdata/line_reader.h"

namespace tirn::userdata {

std::optional<std::string_view> LineReader::next(size_t limit) {
    if (pos_ >= data_.size()) return std::nullopt;
    size_t end = data_.find('\n', pos_);
    const size_t lineEnd = end == std::string_view::npos ? data_.size() : end;
    std::string_view line = data_.substr(pos_, lineEnd - pos_);
    pos_ = end == std::string_view::npos ? data_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const size_t keep = limit > 0 ? limit - 1 : 0;
    if (line.size() > keep) line = line.substr(0, keep);
    return line;
}

Fields splitTabs(std::string_view line, size_t maxFields) {
    Fields out;
    if (maxFields == 0) return out;
    if (maxFields > 8) maxFields = 8;
    size_t start = 0;
    while (out.count + 1 < maxFields) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) break;
        out.f[out.count++] = line.substr(start, tab - start);
        start = tab + 1;
    }
    out.f[out.count++] = line.substr(start);
    return out;
}

bool fitsField(std::string_view value) {
    return value.find_first_of("\t\n\r") == std::string_view::npos;
}

}  // namespace tirn::userdata
