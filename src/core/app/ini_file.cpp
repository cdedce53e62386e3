/*
 * Reads INI text into a list of lines kept byte for byte, so serialize writes back what was parsed
 * except for lines changed by set. Each line is classified as a section header, an entry or other
 * text. reindex then maps lowered section names and lowered section-and-key pairs to line
 * positions, and must run after any insertion because positions shift. Names match
 * case-insensitively for ASCII letters only.
 */
#include "core/app/ini_file.h"

#include <climits>

namespace tirn {

namespace {

// '\n' is absent because lines are split on it; '\r' counts as blank so a stray CR trims away.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string lowered(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = lower(c);
    return out;
}

// Joined with '\n', which no name parsed from a line can hold, so each section and key pair gives
// its own index key.
std::string entryIndexKey(std::string_view section, std::string_view key) {
    return lowered(section) + '\n' + lowered(key);
}

std::string_view decodeValue(std::string_view raw) {
    std::string_view v = trim(raw);
    // Only one outer pair of quotes is removed after trimming: `  "a b" ` gives `a b`, while `"a`
    // stays as it is.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
}

std::string encodeValue(std::string_view value) {
    // A value is cut at its first CR, LF or NUL, which a line cannot hold: "ab\ncd" is stored as
    // "ab".
    size_t stop = value.find_first_of(std::string_view("\r\n\0", 3));
    if (stop != std::string_view::npos) value = value.substr(0, stop);
    // Quotes are added only where trimming or quote removal in decodeValue would change the value:
    // " x" is written as `" x"`, and `"q"` as `""q""`, which reads back as `"q"`.
    const bool needsQuotes =
        !value.empty() && (isBlank(value.front()) || isBlank(value.back()) ||
                           (value.size() >= 2 && value.front() == '"' && value.back() == '"'));
    return needsQuotes ? '"' + std::string(value) + '"' : std::string(value);
}

}  // namespace

bool iniNameEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

// Like atoi: skips blanks and newlines, takes one sign, then digits up to the first non-digit; no
// digits gives 0.
int iniAtoi(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (isBlank(text[i]) || text[i] == '\n')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        // Saturating at INT_MAX + 1 lets "-2147483648" give INT_MIN exactly, while "99999999999"
        // gives INT_MAX and "-99999999999" gives INT_MIN.
        if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;  // saturate; stays within long long
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

IniFile::Line IniFile::classify(std::string text) {
    Line line;
    line.text = std::move(text);
    std::string_view t = trim(line.text);
    // Blank lines and lines whose first non-blank is ';' or '#' keep the default kind and are
    // written back unchanged.
    if (t.empty() || t.front() == ';' || t.front() == '#') return line;
    if (t.front() == '[') {
        std::string_view name = t.substr(1);
        // Without a closing ']' the rest of the line is the name, so "[Main" names "Main"; text
        // after ']' is ignored.
        name = name.substr(0, name.find(']'));
        line.kind = Kind::Section;
        line.name = std::string(trim(name));
        return line;
    }
    size_t eq = line.text.find('=');
    // A line with no '=' or with an empty key stays plain text.
    if (eq == std::string::npos) return line;
    std::string_view key = trim(std::string_view(line.text).substr(0, eq));
    if (key.empty()) return line;
    line.kind = Kind::Entry;
    line.name = std::string(key);
    // valueAt points into the untrimmed text, so get trims and unquotes the value itself.
    line.valueAt = eq + 1;
    return line;
}

void IniFile::reindex() {
    sections_.clear();
    entries_.clear();
    // Entries before any section get section -1 and are never indexed, so get cannot reach them.
    int current = -1;
    // Only the first section of a name is ever searched, as the profile functions did.
    bool currentIsFirst = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        if (l.kind == Kind::Section) {
            current = int(i);
            // emplace fails for a repeated name (in any letter case), so the entries of a later
            // section of that name stay out of the index.
            currentIsFirst = sections_.emplace(lowered(l.name), i).second;
        } else if (l.kind == Kind::Entry) {
            l.section = current;
            if (current >= 0 && currentIsFirst)
                entries_.emplace(entryIndexKey(lines_[size_t(current)].name, l.name), i);
        }
    }
}

IniFile IniFile::parse(std::string_view bytes) {
    IniFile ini;
    // The BOM is dropped from the lines and restored by serialize.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        ini.bom_ = true;
        bytes.remove_prefix(3);
    }
    bool first = true;
    while (!bytes.empty()) {
        size_t eol = bytes.find('\n');
        std::string_view line = bytes.substr(0, eol);
        bytes = eol == std::string_view::npos ? std::string_view{} : bytes.substr(eol + 1);
        const bool hadCr = !line.empty() && line.back() == '\r';
        if (hadCr) line.remove_suffix(1);
        // Only a first line that ended with '\n' sets the ending used for added lines; a file of
        // one unterminated line keeps the default.
        if (first && eol != std::string_view::npos) ini.crlf_ = hadCr;
        first = false;
        ini.lines_.push_back(classify(std::string(line)));
        // Each line keeps its own ending, so mixed endings survive a rewrite.
        ini.lines_.back().crlf = hadCr;
    }
    ini.reindex();
    return ini;
}

std::string IniFile::serialize() const {
    std::string out;
    if (bom_) out = "\xEF\xBB\xBF";
    for (const Line& l : lines_) {
        out += l.text;
        // Every line gets an ending, including a last one that had none, so "a" is written as
        // "a\n"; parsing and writing that again changes nothing.
        out += l.crlf ? "\r\n" : "\n";
    }
    return out;
}

std::optional<std::string_view> IniFile::get(std::string_view section, std::string_view key) const {
    auto it = entries_.find(entryIndexKey(section, key));
    if (it == entries_.end()) return std::nullopt;
    const Line& l = lines_[it->second];
    // The value is trimmed and unquoted on each call; nothing decoded is stored.
    return decodeValue(std::string_view(l.text).substr(l.valueAt));
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    const std::string encoded = encodeValue(value);
    auto it = entries_.find(entryIndexKey(section, key));
    if (it != entries_.end()) {
        Line& l = lines_[it->second];
        // The whole line is rebuilt from the stored key, keeping its letter case from the file but
        // dropping spaces around '=' and any trailing text; positions do not move, so no reindex
        // is needed.
        l.text = l.name + '=' + encoded;
        l.valueAt = l.name.size() + 1;
        return;
    }
    std::string entry = std::string(key) + '=' + encoded;
    auto sec = sections_.find(lowered(section));
    if (sec == sections_.end()) {
        // A missing section is added at the end of the file, with the file's line ending.
        lines_.push_back(classify('[' + std::string(section) + ']'));
        lines_.back().crlf = crlf_;
        lines_.push_back(classify(std::move(entry)));
        lines_.back().crlf = crlf_;
    } else {
        // After the last entry of the section, so blank lines and comments
        // that lead into the next section stay with it.
        size_t at = sec->second + 1;
        // Scans up to the next section header; a section with no entries gets the new line right
        // after its header.
        for (size_t i = sec->second + 1; i < lines_.size() && lines_[i].kind != Kind::Section; ++i)
            if (lines_[i].kind == Kind::Entry) at = i + 1;
        auto added = lines_.insert(lines_.begin() + std::ptrdiff_t(at), classify(std::move(entry)));
        added->crlf = crlf_;
    }
    // The insertion shifted later positions, so both maps are rebuilt.
    reindex();
}

void IniFile::apply(const std::vector<IniChange>& changes) {
    // Changes are applied in order, so a later change to the same key wins.
    for (const IniChange& c : changes) set(c.section, c.key, c.value);
}

}  // namespace tirn
