// Helpers of the search tests: texts written in UTF-8 held in each memory form,
// and the matches of a pattern written back in UTF-8.
#pragma once

#include <string>
#include <vector>

#include "core/document/document.h"
#include "core/platform/code_page.h"
#include "core/search/document_search.h"
#include "core/search/pattern.h"

namespace tirn::search::testing {

inline const char* formName(MemoryForm f) {
    return f == MemoryForm::Utf8 ? "UTF-8" : f == MemoryForm::ShiftJis ? "Shift_JIS" : "1252";
}

// UTF-8 text in a memory form (Shift_JIS through code page 932).
inline std::string inForm(const std::string& utf8, MemoryForm form) {
    if (form != MemoryForm::ShiftJis) return utf8;
    CodePageConverter cp(932);
    std::string out;
    cp.fromUtf8(utf8, out);
    return out;
}
inline std::string toUtf8(const std::string& text, MemoryForm form) {
    if (form != MemoryForm::ShiftJis) return text;
    CodePageConverter cp(932);
    std::string out;
    cp.toUtf8(text, out);
    return out;
}

// A document holding `utf8` split at "\n", in a memory form.
class TextDocument {
public:
    TextDocument(const std::string& utf8, MemoryForm form) : form_(form) {
        const std::string text = inForm(utf8, form);
        size_t start = 0;
        for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
            doc_.lines().appendText(std::string_view(text).substr(start, nl - start));
        doc_.lines().appendText(std::string_view(text).substr(start));
    }
    const LineList& lines() const { return doc_.lines(); }
    MemoryForm form() const { return form_; }

    // The text between two places, in UTF-8.
    std::string between(TextPosition a, TextPosition b) const {
        std::string out;
        for (size_t n = a.line; n <= b.line; ++n) {
            const std::string_view t = doc_.lines().lineAt(n)->text();
            const size_t from = n == a.line ? a.offset : 0;
            const size_t to = n == b.line ? b.offset : t.size();
            out.append(t.substr(from, to - from));
        }
        return toUtf8(out, form_);
    }

private:
    Document doc_;
    MemoryForm form_;
};

inline Pattern compileIn(const std::string& utf8Pattern, const std::string& letters, MemoryForm form) {
    return Pattern::compile(inForm(utf8Pattern, form), parseOptions(letters), form);
}

// Every match as replace all walks them, as "LINE:TEXT" (line 1-based).
inline std::vector<std::string> walk(const std::string& pattern, const std::string& letters, const std::string& text,
                                     MemoryForm form) {
    TextDocument doc(text, form);
    const Pattern p = compileIn(pattern, letters, form);
    std::vector<std::string> out;
    forEachMatch(doc.lines(), p, [&](const TextMatch& m) {
        out.push_back(std::to_string(m.start.line + 1) + ":" + doc.between(m.start, m.end));
        return true;
    });
    return out;
}

}  // namespace tirn::search::testing
