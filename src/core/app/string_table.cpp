/*
 * Turns the embedded English and Japanese sources into maps from number to text, each parsed once
 * on first use by builtIn. A process-wide language set by setCurrentLanguage picks the table str
 * reads, and str falls back to English when the Japanese table has no text for a number. fillIn
 * then puts values into a looked-up text's "%s" places, in order.
 */
#include "core/app/string_table.h"

#include <charconv>

namespace tirn {

namespace embedded {
extern const std::string_view stringsEnglish;
extern const std::string_view stringsJapanese;
}  // namespace embedded

namespace {

// A backslash takes the next character: "n" and "t" become a line end and a TAB, and any other
// character stands for itself, so "\\" gives one backslash. A backslash that ends the text is kept
// as it is.
std::string unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

UiLanguage g_language = UiLanguage::English;

}  // namespace

StringTable StringTable::parse(std::string_view source) {
    StringTable table;
    while (!source.empty()) {
        size_t eol = source.find('\n');
        std::string_view line = source.substr(0, eol);
        source = eol == std::string_view::npos ? std::string_view{} : source.substr(eol + 1);
        // Dropping the CR lets files with CRLF line ends parse like LF ones.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#') continue;
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        int id = 0;
        // The whole text before the TAB must be the number: "12x<TAB>Hi" and a line starting with
        // a TAB are skipped. A later line with the same number replaces the earlier text.
        auto [end, ec] = std::from_chars(line.data(), line.data() + tab, id);
        if (ec != std::errc{} || end != line.data() + tab) continue;
        table.texts_[id] = unescape(line.substr(tab + 1));
    }
    return table;
}

const StringTable& StringTable::builtIn(UiLanguage lang) {
    // Function-local statics: each table is parsed on the first call only, and C++ makes that
    // first initialization thread-safe.
    static const StringTable english = parse(embedded::stringsEnglish);
    static const StringTable japanese = parse(embedded::stringsJapanese);
    return lang == UiLanguage::Japanese ? japanese : english;
}

std::string_view StringTable::text(int id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? std::string_view{} : std::string_view(it->second);
}

void setCurrentLanguage(UiLanguage lang) { g_language = lang; }
UiLanguage currentLanguage() { return g_language; }

std::string_view str(int id) {
    std::string_view t = StringTable::builtIn(g_language).text(id);
    // An empty Japanese text also falls back to English; a number missing from English as well
    // gives an empty view.
    if (t.empty() && g_language == UiLanguage::Japanese)
        t = StringTable::builtIn(UiLanguage::English).text(id);
    return t;
}

std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    auto v = values.begin();
    for (size_t i = 0; i < text.size(); ++i) {
        // A "%s" with no value left stays as written, so fillIn("%s of %s", {"3"}) gives "3 of
        // %s"; extra values are ignored.
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && v != values.end()) {
            out += *v++;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace tirn
