// Parsing the start-up switches from the front of a command line. Switches are
// "/X" or "-X"; a "/" token is taken as a switch only when it fits the switch
// grammar and no file of that name exists, so "/home/a.txt" stays a file.
#include "core/app/startup/switches.h"

#include <cctype>
#include <climits>
#include <optional>

namespace tirn::startup {
namespace {

// How a switch takes its value: None takes nothing; Text takes the attached text or else the next
// token; Jump takes "line[:column]" attached or as the next token, but only when it parses;
// CodeLetter takes at most one attached letter.
enum class Value { None, Text, Jump, CodeLetter };

struct SwitchRule {
    char letter;
    Value value;
    void (*apply)(StartOptions&, const std::string& value);
};

// The dot must follow the last '/' by at least one character. "proj" and "dir/.hidden" have no
// extension, so they get ".prf"; "a.b/proj" gets ".prf" too.
bool hasExtension(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
}

// "line[:column]", 1-based; false when it is not that.
bool parseJump(const std::string& v, int& line, int& column) {
    size_t i = 0;
    // Digits stop adding once the value reaches INT_MAX and the result is clamped, so
    // "99999999999" gives INT_MAX instead of overflowing.
    auto number = [&](int& out) {
        if (i >= v.size() || !std::isdigit(static_cast<unsigned char>(v[i]))) return false;
        long long n = 0;
        for (; i < v.size() && std::isdigit(static_cast<unsigned char>(v[i])); ++i)
            if (n < INT_MAX) n = n * 10 + (v[i] - '0');
        out = static_cast<int>(n > INT_MAX ? INT_MAX : n);
        return true;
    };
    int l = 0, c = 1;
    if (!number(l)) return false;
    if (i < v.size() && v[i] == ':') {
        ++i;
        if (!number(c)) return false;
    }
    if (i != v.size()) return false;
    line = l > 0 ? l - 1 : 0;
    column = c > 0 ? c - 1 : 0;
    return true;
}

const SwitchRule kRules[] = {
    {'A', Value::Text, [](StartOptions& o, const std::string& v) { o.script = v; }},
    {'G', Value::None, [](StartOptions& o, const std::string&) { o.openGrep = true; }},
    {'H', Value::None, [](StartOptions& o, const std::string&) { o.openAsHtml = true; }},
    {'J', Value::Jump,
     [](StartOptions& o, const std::string& v) { o.jump = parseJump(v, o.jumpLine, o.jumpColumn); }},
    {'K', Value::CodeLetter,
     [](StartOptions& o, const std::string& v) {
         // Only the first letter counts, in either case: "/Ks" gives Ansi, while "/K" and "/KX"
         // give Default (detect).
         const char c = v.empty() ? 0 : static_cast<char>(std::toupper(static_cast<unsigned char>(v[0])));
         o.openCode = c == 'S' ? CodeChoice::Ansi : c == 'E' ? CodeChoice::Euc : c == 'J' ? CodeChoice::Jis : CodeChoice::Default;
     }},
    {'M', Value::None, [](StartOptions& o, const std::string&) { o.newInstance = true; }},
    {'P', Value::None, [](StartOptions& o, const std::string&) { o.preview = true; }},
    {'R', Value::None, [](StartOptions& o, const std::string&) { o.residentStart = true; }},
    {'T', Value::Text, [](StartOptions& o, const std::string& v) { o.typeExtension = v; }},
    {'V', Value::None, [](StartOptions& o, const std::string&) { o.readOnly = true; }},
    {'W', Value::Text,
     [](StartOptions& o, const std::string& v) { o.project = hasExtension(v) ? v : v + ".prf"; }},
};

// Matching ignores case, so "-g" and "/G" both find the G rule.
const SwitchRule* ruleFor(char letter) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    for (const auto& r : kRules)
        if (r.letter == up) return &r;
    return nullptr;
}

struct Match {
    const SwitchRule* rule;
    std::string value;
    // 1 when the value was attached or absent, 2 when the next token was taken as the value.
    int tokensUsed;
};

// Whether args[i] (and maybe args[i + 1]) form a switch.
std::optional<Match> matchSwitch(const std::vector<std::string>& args, size_t i) {
    const std::string& t = args[i];
    if (t.size() < 2 || (t[0] != '/' && t[0] != '-')) return std::nullopt;
    const SwitchRule* rule = ruleFor(t[1]);
    if (!rule) return std::nullopt;
    const std::string attached = t.substr(2);
    const bool hasNext = i + 1 < args.size();
    int line, column;
    switch (rule->value) {
    case Value::None:
        // "/Gx" is not a switch at all, which ends switch parsing there.
        if (!attached.empty()) return std::nullopt;
        return Match{rule, {}, 1};
    case Value::CodeLetter:
        if (attached.size() > 1 || (attached.size() == 1 && !std::isalpha(static_cast<unsigned char>(attached[0]))))
            return std::nullopt;
        return Match{rule, attached, 1};
    case Value::Jump:
        if (!attached.empty()) return parseJump(attached, line, column) ? std::optional(Match{rule, attached, 1}) : std::nullopt;
        // "/J foo.txt" does not match, so parsing stops and both tokens stay as names.
        if (hasNext && parseJump(args[i + 1], line, column)) return Match{rule, args[i + 1], 2};
        return std::nullopt;
    case Value::Text:
        if (!attached.empty()) return Match{rule, attached, 1};
        // Any next token becomes the value, even a switch-like one: "/A /G" sets the script to
        // "/G".
        if (hasNext) return Match{rule, args[i + 1], 2};
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Switches are read only from the front. The first token that fails to match, a slash-form token
// with another '/', or an existing file ends the scan, and everything from there goes to `rest`. A
// "--" is consumed and not kept.
ParsedCommandLine parseSwitches(const std::vector<std::string>& args, const PathExists& exists) {
    ParsedCommandLine out;
    size_t i = 0;
    while (i < args.size()) {
        if (args[i] == "--") {
            ++i;
            break;
        }
        auto m = matchSwitch(args, i);
        // A path that names a file is a file, however switch-like it looks; so
        // is a "/" token with a further "/" in it, such as a pattern "/tmp/*.txt"
        // (no such file, yet it must not read as /T). "-T" forms stay switches.
        const bool slashForm = args[i][0] == '/';
        // Only the switch token itself is checked; the value token taken by a two-token switch is
        // used even if it names a file.
        if (!m || (slashForm && args[i].find('/', 1) != std::string::npos) ||
            (slashForm && exists && exists(args[i])))
            break;
        m->rule->apply(out.options, m->value);
        i += static_cast<size_t>(m->tokensUsed);
    }
    out.rest.assign(args.begin() + static_cast<long>(i), args.end());
    return out;
}

// Names split on spaces and tabs. A token starting with '"' runs to the next '"' with the quotes
// removed; an unclosed quote runs to the end. A quote inside a word stays: `a"b c"` gives `a"b`
// and `c"`.
std::vector<std::string> splitCommandLine(const std::string& text) {
    std::vector<std::string> names;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const size_t end = text.find('"', i + 1);
            // `""` yields an empty name.
            names.push_back(text.substr(i + 1, (end == std::string::npos ? text.size() : end) - i - 1));
            i = end == std::string::npos ? text.size() : end + 1;
            continue;
        }
        size_t end = text.find_first_of(" \t", i);
        if (end == std::string::npos) end = text.size();
        names.push_back(text.substr(i, end - i));
        i = end;
    }
    return names;
}

}  // namespace tirn::startup
