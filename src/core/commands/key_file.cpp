// Reading and writing the key definition file.
#include "core/commands/key_file.h"

#include "core/app/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace tirn::commands {

namespace {

// Each line is cut to this many characters before it is split, so tokens past that point are lost.
constexpr size_t kMaxLineChars = 255;
constexpr std::string_view kTwoStroke = "TwoStroke";

// Splits on spaces, tabs and carriage returns; the carriage return rule lets CRLF files read like
// LF files. A blank line yields no tokens.
std::vector<std::string_view> tokens(std::string_view line) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Only '/' counts as a folder separator.
std::string baseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void readKeyDefinitions(std::string_view text, CommandTable& table) {
    while (!text.empty()) {
        size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
        // Blank lines and unknown command names are skipped. Tokens after the third are ignored.
        line = line.substr(0, kMaxLineChars);
        const auto t = tokens(line);
        if (t.empty()) continue;
        if (t[0] == kTwoStroke) {
            // A TwoStroke line with no letters clears every prefix.
            table.setPrefixes(t.size() > 1 ? t[1] : std::string_view{});
            continue;
        }
        const int row = table.findByName(t[0]);
        if (row < 0) continue;
        auto& keys = table.row(size_t(row)).keys;
        // Both slots are overwritten, and a missing token clears its slot, so a line holding only
        // a name removes that command's keys. When a name appears twice, its last line wins.
        keys[0] = t.size() > 1 ? parseKey(t[1]) : kNoKey;
        keys[1] = t.size() > 2 ? parseKey(t[2]) : kNoKey;
    }
}

// Output matches what readKeyDefinitions reads: the TwoStroke line first, then one line per row in
// table order. Keys that format to empty text are left out, so a row without keys is written as
// its name alone.
std::string writeKeyDefinitions(const CommandTable& table) {
    std::string out;
    out += kTwoStroke;
    out += '\t';
    out += table.prefixes();
    out += '\n';
    for (const auto& e : table.rows()) {
        out += e.name;
        for (const KeyStroke& k : e.keys) {
            std::string text = formatKey(k);
            if (text.empty()) continue;
            out += '\t';
            out += text;
        }
        out += '\n';
    }
    return out;
}

KeyFileResult loadKeyFile(const std::string& path, CommandTable& table) {
    KeyFileResult r;
    // The whole file is read into memory before any line is applied, so an open or read failure
    // leaves the table as it was.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // The reason comes from errno, as set by the failed open.
        r.error = std::strerror(errno);
        return r;
    }
    std::ostringstream buf;
    buf << in.rdbuf();
    if (in.bad()) {
        r.error = "read error";
        return r;
    }
    readKeyDefinitions(buf.str(), table);
    r.ok = true;
    r.fileName = baseName(path);
    return r;
}

// The new text goes to path plus ".tmp". The target is touched only by the final rename, and the
// temporary file is removed on each failure after it was created.
KeyFileResult saveKeyFile(const std::string& path, const CommandTable& table) {
    KeyFileResult r;
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            r.error = std::strerror(errno);
            return r;
        }
        out << writeKeyDefinitions(table);
        // Flushed before the stream is checked, so write errors still held in the buffer are
        // reported here, not lost when the stream closes.
        out.flush();
        if (!out) {
            r.error = std::strerror(errno);
            out.close();
            std::remove(tmp.c_str());
            return r;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        r.error = std::strerror(errno);
        std::remove(tmp.c_str());
        return r;
    }
    r.ok = true;
    r.fileName = baseName(path);
    return r;
}

}  // namespace tirn::commands

namespace tirn::commands {

KeyFileResult loadConfiguredKeyFile(const std::string& dataFolder, AppSettings& s, CommandTable& table) {
    // An empty setting returns a result with ok false and no error, so the caller keeps the
    // default keys and has no message to show.
    if (s.KeyDefinition.empty()) return {};
    std::string path = s.KeyDefinition;
    // A relative name is joined to the data folder, with a '/' added only when the folder is not
    // empty and does not already end in one. For example, folder "data" and name "Tirn.KEY" give
    // "data/Tirn.KEY".
    if (path.front() != '/') path = dataFolder + (dataFolder.empty() || dataFolder.back() == '/' ? "" : "/") + path;
    KeyFileResult r = loadKeyFile(path, table);
    if (r.ok && r.fileName != s.KeyDefinition && s.KeyDefinition.find('/') == std::string::npos)
        s.KeyDefinition = r.fileName;
    return r;
}

}  // namespace tirn::commands
