// Character stepping by memory form.
#include "core/view/text_form.h"

namespace tirn::view {
namespace {

bool isCp932Lead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool isContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

CharUnit utf8At(std::string_view text, size_t pos) {
    const auto b = static_cast<uint8_t>(text[pos]);
    size_t need = 0;
    if (b >= 0xC2 && b <= 0xDF) need = 1;
    else if (b >= 0xE0 && b <= 0xEF) need = 2;
    else if (b >= 0xF0 && b <= 0xF4) need = 3;
    if (need == 0) return {};
    for (size_t i = 1; i <= need; ++i) {
        if (pos + i >= text.size() || !isContinuation(static_cast<uint8_t>(text[pos + i]))) return {};
    }
    return {static_cast<uint8_t>(need + 1), true};
}

}  // namespace

CharUnit charAt(TextForm form, std::string_view text, size_t pos) {
    if (pos >= text.size()) return {};
    const auto b = static_cast<uint8_t>(text[pos]);
    if (b < 0x80) return {};
    switch (form) {
        case TextForm::SingleByte:
            return {};
        case TextForm::Cp932: {
            if (!isCp932Lead(b) || pos + 1 >= text.size()) return {};
            const char trail = text[pos + 1];
            if (trail == '\n' || trail == '\0') return {};
            return {2, true};
        }
        case TextForm::Utf8:
            return utf8At(text, pos);
    }
    return {};
}

uint32_t packChar(std::string_view text, size_t pos, size_t length) {
    uint32_t v = 0;
    for (size_t i = 0; i < length && i < 4 && pos + i < text.size(); ++i)
        v = (v << 8) | static_cast<uint8_t>(text[pos + i]);
    return v;
}

void charStarts(TextForm form, std::string_view text, size_t from, size_t to,
                std::vector<size_t>& out) {
    out.clear();
    for (size_t p = from; p < to && p < text.size(); p += charAt(form, text, p).length)
        out.push_back(p);
}

size_t prevCharStart(TextForm form, std::string_view text, size_t lineStart, size_t pos) {
    if (pos <= lineStart) return lineStart;
    if (form == TextForm::SingleByte) return pos - 1;
    if (form == TextForm::Utf8) {
        // UTF-8 resynchronises: step back over at most three continuation bytes.
        size_t p = pos - 1;
        for (int i = 0; i < 3 && p > lineStart && isContinuation(static_cast<uint8_t>(text[p])); ++i) --p;
        if (p + charAt(form, text, p).length == pos) return p;
        return pos - 1;
    }
    size_t p = lineStart, last = lineStart;
    while (p < pos) {
        last = p;
        p += charAt(form, text, p).length;
    }
    return last;
}

size_t snapToCharStart(TextForm form, std::string_view text, size_t pos) {
    if (pos >= text.size() || pos == 0) return pos;
    if (form == TextForm::SingleByte) return pos;
    if (form == TextForm::Utf8) {
        size_t p = pos;
        for (int i = 0; i < 3 && p > 0 && isContinuation(static_cast<uint8_t>(text[p])); ++i) --p;
        if (p != pos && p + charAt(form, text, p).length > pos) return p;
        return pos;
    }
    size_t p = 0;
    while (p < pos) {
        const size_t next = p + charAt(form, text, p).length;
        if (next > pos) return p;
        p = next;
    }
    return pos;
}

}  // namespace tirn::view
