// The data file: the five user menus, the 26 launcher buttons, the 16 add-in
// scripts, the 260-entry script library and the 16 favourite folders.
#include "core/app/userdata/data_file.h"

#include "core/app/userdata/line_reader.h"

namespace tirn::userdata {
namespace {

// formatDataFile writes a line only when it is shorter than its limit. The script library and
// favourite folders use the longer limit, all other lines this one.
constexpr size_t kLimit = 256;
constexpr size_t kLastSectionLimit = 260;

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// A single blank is how an empty field is stored (see orBlank), so reading turns it back into
// empty.
std::string_view blankAsEmpty(std::string_view s) { return s == " " ? std::string_view() : s; }
// Empty values, and values that fail fitsField, are written as `blank`. A launcher's empty folder,
// for example, is written as ".".
std::string orBlank(std::string_view s, const char* blank) {
    return s.empty() || !fitsField(s) ? std::string(blank) : std::string(s);
}

// Reads the user menus up to the first "##" line, which it returns.
std::optional<std::string_view> readMenus(LineReader& r, DataFile& d) {
    // The index of the current "#Begin" block, -1 before the first. Blocks past the fifth still
    // consume their lines, but their items are dropped and menusRead stays 5.
    int menu = -1;
    bool inMenu = false;
    while (auto line = r.next(kLimit)) {
        // Returning the header line lets parseDataFile dispatch it without reading one line too
        // many.
        if (startsWith(*line, "##")) return line;
        if (*line == "#Begin") {
            ++menu;
            inMenu = menu < kUserMenus;
            if (inMenu) d.menusRead = menu + 1;
            continue;
        }
        if (*line == "#End") {
            inMenu = false;
            continue;
        }
        // Item lines outside a "#Begin"/"#End" pair, or in a sixth or later block, are ignored.
        if (!inMenu) continue;
        UserMenuItem item;
        if (*line == "-") {
            item.separator = true;
        } else {
            Fields f = splitTabs(*line, 2);
            // An item line needs a TAB and a non-empty caption. The caption is cut to
            // kMenuCaptionMax characters.
            if (f.count < 2 || f[0].empty()) continue;
            item.caption = std::string(f[0].substr(0, kMenuCaptionMax));
            item.command = std::string(f[1]);
        }
        d.menus[menu].push_back(std::move(item));
    }
    return std::nullopt;
}

void readShell(LineReader& r, DataFile& d) {
    // The section is one line per button, in order. A file that ends early leaves the remaining
    // buttons empty.
    for (auto& e : d.launchers) {
        auto line = r.next(kLimit);
        if (!line) return;
        Fields f = splitTabs(*line, 4);
        e.commandLine = std::string(blankAsEmpty(f[0]));
        e.folder = std::string(blankAsEmpty(f[1]));
        e.comment = std::string(f[2]);
        e.options = std::string(blankAsEmpty(f[3]));
    }
}

void readScripts(LineReader& r, DataFile& d) {
    for (auto& s : d.scripts) {
        auto line = r.next(kLimit);
        if (!line) return;
        Fields f = splitTabs(*line, 3);
        s.name = std::string(blankAsEmpty(f[0]));
        s.menuText = std::string(blankAsEmpty(f[1]));
        const std::string_view flags = f[2];
        // The flags field is two digits: the first is the Tool menu, the second resident. "10"
        // gives inToolMenu true and resident false.
        s.inToolMenu = f.count >= 3 && !flags.empty() && flags[0] != '0';
        s.resident = flags.size() >= 2 && flags[1] != '0';
    }
    // The library's 260 lines follow the 16 script lines directly, with no header of their own.
    for (auto& e : d.library) {
        auto line = r.next(kLastSectionLimit);
        if (!line) return;
        Fields f = splitTabs(*line, 2);
        e.name = std::string(blankAsEmpty(f[0]));
        e.comment = std::string(blankAsEmpty(f[1]));
    }
}

void readFavourites(LineReader& r, DataFile& d) {
    for (auto& folder : d.favourites) {
        auto line = r.next(kLastSectionLimit);
        if (!line) return;
        // A favourite line is taken whole, with no TAB splitting.
        folder = std::string(*line);
    }
}

// A script is stored by its base name with ".TNS", whatever it was loaded as.
std::string scriptFileName(std::string_view name) {
    // "/home/a/Fix.tns" becomes "Fix.TNS". A leading dot is not taken as an extension, so ".rc"
    // becomes ".rc.TNS". A name that is invalid or empty after stripping is stored as " ".
    if (name.empty() || !fitsField(name)) return " ";
    size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    if (name.empty()) return " ";
    return std::string(name) + ".TNS";
}

// `emptyEntry` keeps the blank form of every field, so a replaced line still splits into as many
// fields as a real one.
void appendLine(std::string& out, const std::string& line, size_t limit, std::string_view emptyEntry) {
    // A line the reader would cut is written as an empty entry rather than misread later.
    out += line.size() < limit ? std::string_view(line) : emptyEntry;
    out += '\n';
}

}  // namespace

DataFile parseDataFile(std::string_view bytes) {
    DataFile d;
    LineReader r(bytes);
    // Each pass of the loop handles one section and leaves `header` on the next "##" line, or
    // empty at the end of the file.
    std::optional<std::string_view> header = r.next(kLimit);
    while (header) {
        std::string_view h = *header;
        if (h == "##UserMenu") {
            header = readMenus(r, d);
            continue;
        }
        if (h == "##Shell") readShell(r, d);
        else if (h == "##Script") readScripts(r, d);
        else if (h == "##RegDir") readFavourites(r, d);
        // Anything else is skipped up to the next section header.
        header = r.next(kLimit);
        while (header && !startsWith(*header, "##")) header = r.next(kLimit);
    }
    return d;
}

std::string formatDataFile(const DataFile& d) {
    // Every section is written in a fixed order, and all five menus are written even when fewer
    // were read.
    std::string out = "##UserMenu\n";
    for (const auto& menu : d.menus) {
        out += "#Begin\n";
        for (const auto& item : menu) {
            if (item.separator) {
                out += "-\n";
                continue;
            }
            // Items are skipped when the reader would misread them: a "-" caption would read as a
            // separator, "##" would end the menus, and a line of kLimit or more would be cut. The
            // 2 counts the TAB and the line end.
            const std::string caption = item.caption.substr(0, kMenuCaptionMax);
            // An item the reader could not take back is left out.
            if (caption.empty() || !fitsField(caption) || !fitsField(item.command) || caption == "-" ||
                startsWith(caption, "##") || caption.size() + item.command.size() + 2 > kLimit)
                continue;
            out += caption + '\t' + item.command + '\n';
        }
        out += "#End\n";
    }
    out += "##Shell\n";
    for (const auto& e : d.launchers)
        appendLine(out,
                   orBlank(e.commandLine, " ") + '\t' + orBlank(e.folder, ".") + '\t' + orBlank(e.comment, " ") +
                       '\t' + orBlank(e.options, " "),
                   kLimit, " \t.\t \t ");
    out += "##Script\n";
    for (const auto& s : d.scripts)
        appendLine(out,
                   scriptFileName(s.name) + '\t' + orBlank(s.menuText, " ") + '\t' + (s.inToolMenu ? '1' : '0') +
                       (s.resident ? '1' : '0'),
                   kLimit, " \t \t00");
    // Library lines come right after the script lines, with no header, as readScripts expects.
    for (const auto& e : d.library)
        appendLine(out, orBlank(e.name, " ") + '\t' + orBlank(e.comment, " "), kLastSectionLimit, " \t ");
    out += "##RegDir\n";
    // A folder that fails fitsField is written as an empty line, so the later folders keep their
    // positions.
    for (const auto& f : d.favourites) appendLine(out, fitsField(f) ? f : std::string(), kLastSectionLimit, "");
    return out;
}

}  // namespace tirn::userdata
