// Splitting mask lists; the matching itself is the file dialogs' wildcard rules.
#include "core/search/file_masks.h"

#include "core/files/wildcard.h"

namespace tirn::search {

std::vector<std::string> splitMasks(std::string_view list) {
    std::vector<std::string> masks;
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(';', start);
        if (end == std::string_view::npos) end = list.size();
        std::string_view m = list.substr(start, end - start);
        while (!m.empty() && (m.front() == ' ' || m.front() == '\t')) m.remove_prefix(1);
        while (!m.empty() && (m.back() == ' ' || m.back() == '\t')) m.remove_suffix(1);
        if (!m.empty()) masks.emplace_back(m);
        start = end + 1;
    }
    if (masks.empty()) masks.emplace_back("*.*");
    return masks;
}

bool maskMatches(std::string_view mask, std::string_view name) {
    // The same rules as the file dialogs' filters.
    return files::wildcardMatches(mask, name);
}

}  // namespace tirn::search
