// The numbered string table in English and Japanese. Texts are UTF-8; the
// tables are resources/strings/{en,ja}.txt, embedded at build time.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tirn {

enum class UiLanguage { English, Japanese };

class StringTable {
public:
    // Parses "NUMBER<TAB>TEXT" lines; "#" starts a comment line; "\n", "\t"
    // and "\\" are escapes in TEXT. Malformed lines are skipped.
    static StringTable parse(std::string_view source);

    // The built-in table of a language.
    static const StringTable& builtIn(UiLanguage lang);

    // The text of a number, or an empty view when the table has none.
    std::string_view text(int id) const;
    bool has(int id) const { return texts_.count(id) != 0; }
    size_t size() const { return texts_.size(); }

private:
    std::unordered_map<int, std::string> texts_;
};

// The table of the language chosen at start-up; English until chosen.
void setCurrentLanguage(UiLanguage lang);
UiLanguage currentLanguage();
std::string_view str(int id);

// A message text with its "%s" places filled by `values` in order; places
// beyond the values stay as they are.
std::string fillIn(std::string_view text, std::initializer_list<std::string_view> values);

}  // namespace tirn
