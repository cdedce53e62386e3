// The resident list's replacement and insertion rules.
#include "core/script/resident_list.h"

#include <algorithm>
#include <strings.h>

#include "core/script/machine.h"

namespace tirn::script {

// Sizes are compared first so strncasecmp covers both titles in full: "Abc" and "abcd" differ in
// size and never reach the call.
bool sameScriptTitle(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// A null machine is ignored, and one already listed keeps its place. Otherwise the first entry
// with the same title is overwritten in place, so the newcomer takes over that entry's position in
// event order.
void ResidentList::stay(const Entry& machine) {
    if (!machine) return;
    for (Entry& e : entries_) {
        if (e == machine) return;
        if (sameScriptTitle(e->title(), machine->title())) {
            e = machine;
            return;
        }
    }
    // Index 1 keeps the first entry first: [A, B] plus C gives [A, C, B]. An empty list simply
    // gets C.
    entries_.insert(entries_.empty() ? entries_.end() : entries_.begin() + 1, machine);
}

void ResidentList::remove(const ScriptMachine* machine) {
    // Matching is by pointer, not title, so a different machine with the same title stays.
    std::erase_if(entries_, [machine](const Entry& e) { return e.get() == machine; });
}

ResidentList::Entry ResidentList::find(std::string_view title) const {
    for (const Entry& e : entries_)
        if (sameScriptTitle(e->title(), title)) return e;
    // Null when no title matches.
    return nullptr;
}

bool ResidentList::contains(const ScriptMachine* machine) const {
    return std::any_of(entries_.begin(), entries_.end(), [machine](const Entry& e) { return e.get() == machine; });
}

}  // namespace tirn::script
