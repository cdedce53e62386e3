// The resident scripts: machines kept between runs, one per title, in the
// order events reach them. Entries are shared so a machine outlives its place.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tirn::script {

class ScriptMachine;

class ResidentList {
public:
    using Entry = std::shared_ptr<ScriptMachine>;

    // STAYRESIDENT: a machine of the same title (any case) gives up its place
    // to this one; otherwise it goes after the first entry. The machine that
    // loses its place lives on while someone still holds it (a run in progress).
    void stay(const Entry& machine);
    // TERMINATE, or a run that was stopped: the machine leaves the list.
    void remove(const ScriptMachine* machine);

    Entry find(std::string_view title) const;   // by title, without regard to case
    bool contains(const ScriptMachine* machine) const;
    // Events are delivered over a copy, since a run may change the list.
    std::vector<Entry> snapshot() const { return entries_; }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// Titles of resident scripts compare without regard to case (names written on Windows).
bool sameScriptTitle(std::string_view a, std::string_view b);

}  // namespace tirn::script
