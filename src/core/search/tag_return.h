// The windows tag jumps came from, newest last, for BackToTag: each return
// goes to the newest one still open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace tirn::search {

class TagReturnStack {
public:
    static constexpr size_t kDepth = 64;

    // A jump left the window `id`.
    void push(uint64_t id) {
        if (ids_.size() == kDepth) ids_.erase(ids_.begin());
        ids_.push_back(id);
    }
    // The newest window that `isOpen` still knows, taken off the stack; 0 when none.
    uint64_t pop(const std::function<bool(uint64_t)>& isOpen) {
        while (!ids_.empty()) {
            const uint64_t id = ids_.back();
            ids_.pop_back();
            if (isOpen(id)) return id;
        }
        return 0;
    }
    bool empty() const { return ids_.empty(); }

private:
    std::vector<uint64_t> ids_;
};

}  // namespace tirn::search
