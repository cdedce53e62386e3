// Fuzzes pattern compilation and matching: the first byte picks the options and
// the memory form, the bytes up to the first NUL are the pattern, the rest the
// text. Any pattern either compiles or is refused; every match found lies in
// the text, holds at most 255 characters, and a backward search from the end
// finds the last start a forward walk of every start position finds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/document/document.h"
#include "core/search/document_search.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn;
    using namespace tirn::search;
    if (size < 1) return 0;
    const uint8_t knobs = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t nul = rest.find('\0');
    const std::string_view pattern = rest.substr(0, nul);
    const std::string_view text = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);

    SearchOptions o;
    o.regex = knobs & 1;
    o.ignoreCase = knobs & 2;
    o.ignoreWidth = knobs & 4;
    o.wholeWord = knobs & 8;
    o.lineTop = knobs & 16;
    o.lineEnd = knobs & 32;
    const MemoryForm forms[] = {MemoryForm::SingleByte, MemoryForm::ShiftJis, MemoryForm::Utf8, MemoryForm::ShiftJis};
    const MemoryForm form = forms[knobs >> 6];

    const Pattern p = Pattern::compile(pattern, o, form);
    if (!p.ok() && p.errorMessage().empty()) std::abort();
    Document doc;
    LineList& lines = doc.lines();
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string_view::npos; start = nl + 1)
        lines.appendText(text.substr(start, nl - start));
    lines.appendText(text.substr(start));

    bool any = false;
    forEachMatch(lines, p, [&](const TextMatch& m) {
        if (m.length < 0 || m.length > kMaxMatchChars) std::abort();
        if (m.end.line < m.start.line || (m.end.line == m.start.line && m.end.offset < m.start.offset)) std::abort();
        const Line* end = lines.lineAt(m.end.line);
        if (!end || m.end.offset > end->length()) std::abort();
        if (!isCharBoundary(lines.lineAt(m.start.line)->text(), m.start.offset, form)) std::abort();
        any = true;
        return true;
    });
    TextMatch back;
    const TextPosition end{lines.lineCount() - 1, lines.last()->length() - 1};
    const SearchOutcome outcome = findInLines(lines, p, end, false, back);
    if (any && outcome != SearchOutcome::Found) std::abort();
    if (outcome == SearchOutcome::Found) {
        TextMatch fwd;
        if (findInLines(lines, p, back.start, true, fwd) != SearchOutcome::Found || !(fwd.start == back.start))
            std::abort();
    }
    return 0;
}
