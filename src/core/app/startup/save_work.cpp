// Names of the work copies Save Work & Exit makes of untitled documents, and
// the title a copy gives back when the workspace is restored.
#include "core/app/startup/save_work.h"

#include <cctype>

namespace tirn::startup {
namespace {

constexpr const char* kPrefix = "WRK$";
constexpr const char* kCounterMark = "~";

// A title as one safe file name: no folder separators or control bytes.
std::string safeName(const std::string& title) {
    std::string s;
    for (char c : title) s += (c == '/' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    if (s.empty() || s == "." || s == "..") s = "Untitled";
    return s.substr(0, 200);
}

}  // namespace

std::string workCopyName(const std::string& title, const std::function<bool(const std::string&)>& taken) {
    const std::string base = kPrefix + safeName(title);
    if (!taken || !taken(base)) return base;
    for (int n = 2;; ++n) {
        const std::string name = base + kCounterMark + std::to_string(n);
        if (!taken(name)) return name;
    }
}

RestoredTitle titleFromWorkCopy(const std::string& fileName) {
    RestoredTitle r;
    std::string t = fileName.substr(fileName.find_last_of('/') + 1);
    if (t.rfind(kPrefix, 0) == 0) t = t.substr(4);
    const size_t mark = t.rfind(kCounterMark);
    if (mark != std::string::npos && mark + 1 < t.size() &&
        t.find_first_not_of("0123456789", mark + 1) == std::string::npos)
        t = t.substr(0, mark);
    r.title = t;
    // The number is the run of digits before the extension ("Untitled12.txt").
    const size_t dot = t.find_last_of('.');
    size_t end = dot == std::string::npos ? t.size() : dot;
    size_t start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(t[start - 1]))) --start;
    if (start < end && end - start < 9) r.untitledNumber = std::stoi(t.substr(start, end - start));
    return r;
}

}  // namespace tirn::startup
