// The number the next untitled document gets ("Untitled1", "Untitled2", ...);
// a restored workspace raises it past the numbers it brought back.
#pragma once

#include <string>
#include <string_view>

namespace tirn::startup {

class UntitledCounter {
public:
    // The name of the next untitled document; each call takes a new number.
    // A document made from a template is named after it ("Letter2").
    std::string nextName(std::string_view base = "Untitled") { return std::string(base) + std::to_string(++last_); }
    // A document numbered `n` exists again: later names never repeat it.
    void raiseTo(int n) {
        if (n > last_) last_ = n;
    }
    int last() const { return last_; }

private:
    int last_ = 0;
};

}  // namespace tirn::startup
