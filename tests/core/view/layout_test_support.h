// Helpers for the view tests: text in UTF-8 turned into each memory form and back.
#pragma once

#include <string>
#include <vector>

#include "core/view/code_convert.h"
#include "core/view/row_layout.h"

namespace tirn::view::testing {

inline std::string toForm(const std::string& utf8, TextForm form) {
    return form == TextForm::ShiftJis ? convertCodes(utf8, "UTF-8", "CP932") : utf8;
}

inline std::string fromForm(const std::string& bytes, TextForm form) {
    return form == TextForm::ShiftJis ? convertCodes(bytes, "CP932", "UTF-8") : bytes;
}

// The rows of a line as UTF-8 texts (the "\n" not included).
inline std::vector<std::string> rowsOf(const std::string& utf8Line, const LayoutParams& p) {
    const std::string line = toForm(utf8Line, p.form) + "\n";
    std::vector<std::string> rows;
    size_t s = 0;
    for (;;) {
        const RowSpan r = layoutRow(line, s, p);
        rows.push_back(fromForm(line.substr(r.start, r.end - r.start), p.form));
        if (r.next == kNoRow) break;
        s = r.next;
    }
    return rows;
}

}  // namespace tirn::view::testing
