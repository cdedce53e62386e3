// Conversions of clipboard and cross-document text through UTF-8, by lines so
// that one character the target lacks costs only its own line a slow pass.
#include "core/editing/clipboard_text.h"

#include <algorithm>

#include "core/platform/code_page.h"

namespace tirn::editing {

namespace {

bool sameForm(const HeldForm& a, const HeldForm& b) {
    return a.form == b.form && (a.form == MemoryForm::Utf8 || a.codePage == b.codePage);
}

// One line of UTF-8 into the code page; characters without a byte form are left out.
void lineFromUtf8(CodePageConverter& conv, std::string_view line, std::string& out, size_t& dropped) {
    const size_t mark = out.size();
    if (conv.fromUtf8(line, out) == 0) return;
    out.resize(mark);
    std::string one;
    for (size_t i = 0; i < line.size();) {
        const size_t len = std::max<size_t>(1, charLength(line, i, MemoryForm::Utf8));
        one.clear();
        if (conv.fromUtf8(line.substr(i, len), one) == 0) out += one;
        else ++dropped;
        i += len;
    }
}

}  // namespace

std::string withNewlineEnds(std::string_view text) {
    if (text.find('\r') == std::string_view::npos) return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t cr = text.find('\r', i);
        if (cr == std::string_view::npos) {
            out.append(text.substr(i));
            break;
        }
        out.append(text.substr(i, cr - i));
        out += '\n';
        i = cr + 1;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    return out;
}

std::string toUtf8Text(std::string_view bytes, const HeldForm& from) {
    if (from.form == MemoryForm::Utf8) return std::string(bytes);
    CodePageConverter conv(from.codePage);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    conv.toUtf8(bytes, out);
    return out;
}

std::string fromUtf8Text(std::string_view utf8, const HeldForm& to, size_t* dropped) {
    std::string text = withNewlineEnds(utf8);
    size_t lost = 0;
    std::string out;
    if (to.form == MemoryForm::Utf8) {
        out = std::move(text);
    } else {
        CodePageConverter conv(to.codePage);
        out.reserve(text.size());
        const std::string_view all = text;
        for (size_t start = 0; start < all.size();) {
            size_t end = all.find('\n', start);
            end = end == std::string_view::npos ? all.size() : end + 1;
            lineFromUtf8(conv, all.substr(start, end - start), out, lost);
            start = end;
        }
    }
    if (dropped) *dropped = lost;
    return out;
}

std::string convertText(std::string_view bytes, const HeldForm& from, const HeldForm& to, size_t* dropped) {
    if (dropped) *dropped = 0;
    if (sameForm(from, to)) return std::string(bytes);
    return fromUtf8Text(toUtf8Text(bytes, from), to, dropped);
}

}  // namespace tirn::editing
