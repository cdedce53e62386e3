// Conversions of clipboard and cross-document text through UTF-8, and the
// line ends of text coming in.
#include "core/editing/clipboard_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/document/unicode_codes.h"
#include "core/editing/code_page_tables.h"
#include "core/platform/large_buffer.h"

namespace tirn::editing {

bool sameForm(const HeldForm& a, const HeldForm& b) {
    return a.form == b.form && (a.form == MemoryForm::Utf8 || a.codePage == b.codePage);
}

void mendNewlineEnds(std::string& text) {
    size_t r = text.find('\r');
    if (r == std::string::npos) return;
    char* const d = text.data();
    const size_t n = text.size();
    size_t w = r;
    while (r < n) {
        if (d[r] == '\r') {
            d[w++] = '\n';
            ++r;
            if (r < n && d[r] == '\n') ++r;
            continue;
        }
        // The bytes up to the next CR move down, sixteen at a time: a block
        // without a CR is stored whole (only bytes already read lie under it).
#if defined(__SSE2__)
        bool stopped = false;
        while (r + 16 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + r));
            const unsigned mask = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r'))));
            if (mask) {
                const size_t k = size_t(__builtin_ctz(mask));
                std::memmove(d + w, d + r, k);
                w += k;
                r += k;
                stopped = true;
                break;
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + w), v);
            w += 16;
            r += 16;
        }
        if (stopped) continue;
#endif
        while (r < n && d[r] != '\r') d[w++] = d[r++];
    }
    text.resize(w);
}

std::string withNewlineEnds(std::string_view text) {
    std::string out;
    reserveLarge(out, text.size());
    size_t from = 0;
    for (size_t r = text.find('\r'); r != std::string_view::npos; r = text.find('\r', from)) {
        out.append(text.substr(from, r - from));
        out += '\n';
        from = r + 1 < text.size() && text[r + 1] == '\n' ? r + 2 : r + 1;
    }
    out.append(text.substr(from));
    return out;
}

namespace {

// Whether UTF-8 text is only characters: well-formed, and no halves of
// surrogate pairs (the clipboard's UTF-16 would take those as broken).
bool onlyCharacters(std::string_view utf8) {
    if (!isValidUtf8(utf8)) return false;
    for (size_t at = utf8.find('\xED'); at != std::string_view::npos; at = utf8.find('\xED', at + 1))
        if (uint8_t(utf8[at + 1]) >= 0xA0) return false;
    return true;
}

}  // namespace

std::string toUtf8Text(std::string_view bytes, const HeldForm& from, bool* reversible) {
    std::string out;
    if (from.form == MemoryForm::Utf8) {
        // A CR comes back as a line end.
        if (reversible) *reversible = bytes.find('\r') == std::string_view::npos && onlyCharacters(bytes);
        reserveLarge(out, bytes.size());
        out.assign(bytes);
        return out;
    }
    reserveLarge(out, bytes.size() + bytes.size() / 2);
    const bool exact = CodePageTables::of(from.codePage).toUtf8(bytes, out, true);
    if (reversible) *reversible = exact;
    return out;
}

bool roundTripsThroughUtf8(std::string_view bytes, const HeldForm& form) {
    // A CR comes back as a line end.
    if (form.form == MemoryForm::Utf8) return bytes.find('\r') == std::string_view::npos && onlyCharacters(bytes);
    return CodePageTables::of(form.codePage).roundTrips(bytes, true);
}

std::string fromUtf8Text(std::string_view utf8, const HeldForm& to, size_t* dropped) {
    if (dropped) *dropped = 0;
    if (to.form == MemoryForm::Utf8) return withNewlineEnds(utf8);
    // The line ends are mended in the same pass as the conversion.
    std::string out;
    reserveLarge(out, utf8.size());
    const size_t lost = CodePageTables::of(to.codePage).fromUtf8(utf8, out, true);
    if (dropped) *dropped = lost;
    return out;
}

std::string fromUtf8Text(std::string&& utf8, const HeldForm& to, size_t* dropped) {
    if (to.form != MemoryForm::Utf8) return fromUtf8Text(std::string_view(utf8), to, dropped);
    if (dropped) *dropped = 0;
    mendNewlineEnds(utf8);
    return std::move(utf8);
}

std::string convertText(std::string_view bytes, const HeldForm& from, const HeldForm& to, size_t* dropped) {
    if (dropped) *dropped = 0;
    if (sameForm(from, to)) return std::string(bytes);
    return fromUtf8Text(toUtf8Text(bytes, from), to, dropped);
}

// --- held text on the clipboard ----------------------------------------------------

HeldTextOffer::HeldTextOffer(std::shared_ptr<const std::string> bytes, const HeldForm& form, bool reversible)
    : bytes_(std::move(bytes)), form_(form), reversible_(reversible) {}

std::string HeldTextOffer::make() const { return toUtf8Text(*bytes_, form_); }

std::optional<bool> HeldTextOffer::sameSource(const ClipboardOffer& other) const {
    const auto* held = dynamic_cast<const HeldTextOffer*>(&other);
    if (!held || !reversible_ || !held->reversible_ || !sameForm(form_, held->form_)) return std::nullopt;
    return bytes_ == held->bytes_ || *bytes_ == *held->bytes_;
}

bool HeldTextOffer::sameText(std::string_view utf8) const {
    if (made()) return this->utf8() == utf8;
    const std::string_view bytes = *bytes_;
    if (form_.form == MemoryForm::Utf8) return bytes == utf8;
    const CodePageTables& tables = CodePageTables::of(form_.codePage);
    constexpr size_t kBlock = 64 * 1024;
    std::string block;
    size_t compared = 0;
    for (size_t from = 0; from < bytes.size();) {
        // A block ends between characters, as the whole text would be read.
        size_t to = std::min(bytes.size(), from + kBlock);
        for (size_t at = from; at < to;) {
            at += std::max<size_t>(1, charLength(bytes, at, form_.form));
            if (at > to) to = at;
        }
        block.clear();
        tables.toUtf8(bytes.substr(from, to - from), block);
        if (utf8.substr(compared, block.size()) != block) return false;
        compared += block.size();
        from = to;
    }
    return compared == utf8.size();
}

}  // namespace tirn::editing
