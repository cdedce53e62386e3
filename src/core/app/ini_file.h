// An INI file held line by line, so that a rewrite keeps comments, unknown
// keys and their order; looked up the way the Windows profile functions did.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tirn {

// Section and key names match without regard to (ASCII) case.
bool iniNameEquals(std::string_view a, std::string_view b);

// Integer text read like atoi: blanks, an optional sign, digits up to the
// first non-digit; no digits give 0; values beyond 32 bits stop at the limit.
int iniAtoi(std::string_view text);

// One key to write: section, key and the value's text.
struct IniChange {
    std::string section, key, value;
};

class IniFile {
public:
    // Any bytes parse: "[name]" lines open sections, "key=value" lines are
    // entries, lines starting with ";" or "#" and all other lines are kept as
    // they are. A UTF-8 byte-order mark and CRLF line ends survive a rewrite.
    static IniFile parse(std::string_view bytes);
    std::string serialize() const;

    // The value of a key: blanks around it trimmed and one pair of enclosing
    // double quotes stripped. Only the first section of a name is searched and
    // its first entry of the key counts. nullopt when absent.
    std::optional<std::string_view> get(std::string_view section, std::string_view key) const;

    // Sets a key in the first section of that name (made at the end when
    // missing), keeping the spelling of an existing key. A value that would
    // not read back as written (outer blanks or quotes) is quoted; a line
    // break ends it.
    void set(std::string_view section, std::string_view key, std::string_view value);
    void apply(const std::vector<IniChange>& changes);

    size_t lineCount() const { return lines_.size(); }

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        std::string text;   // the line without its line end
        bool crlf = false;  // it ended with CR LF: each line keeps its own end
        Kind kind = Kind::Other;
        std::string name;   // section name, or the key of an entry
        size_t valueAt = 0; // where the value starts in text (entries)
        int section = -1;   // index of the header line of the section holding an entry
    };

    static Line classify(std::string text);
    void reindex();

    std::vector<Line> lines_;
    bool bom_ = false;
    bool crlf_ = false;  // the file's first line ended with CR LF: new lines do too
    // Lower-case section name -> first header line; "section\nkey" -> first entry line.
    std::unordered_map<std::string, size_t> sections_;
    std::unordered_map<std::string, size_t> entries_;
};

}  // namespace tirn
