// Filters, the code list, the Insert BOM rule and save-name completion.
#include "core/files/file_dialog_rules.h"

#include "core/app/string_table.h"
#include "core/document/file_type.h"
#include "core/files/files_strings.h"

namespace tirn::files {

namespace {
// Names that start with this prefix, in any letter case, are templates. completeSaveName uses it
// both to spot a templates filter and to prepend it to a typed name.
constexpr std::string_view kTemplatePrefix = "TML$";

// Compares only the first prefix.size() characters and folds only ASCII A to Z. A string shorter
// than the prefix never matches, so "TML" against "TML$" is false.
bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(s[i]) != lower(prefix[i])) return false;
    }
    return true;
}
}  // namespace

// The order matters to initialFilter and to laterFilter. Index 0 is all files, then one entry per
// type in settings order, skipping types with an empty pattern list, and the templates filter
// comes last. typeIndex keeps the settings index even when earlier types were skipped.
std::vector<FileFilter> fileFilters(const AppSettings& settings) {
    std::vector<FileFilter> filters{{std::string(str(StrAllFilesFilter)), "*.*", -1, false}};
    for (int i = 0; i < kFileTypeCount; ++i) {
        const FileTypeSettings& t = settings.types[size_t(i)];
        if (t.Ext.empty()) continue;
        filters.push_back({t.Cmt + "(" + t.Ext + ")", t.Ext, i, false});
    }
    filters.push_back({std::string(str(StrTemplatesFilter)) + "(TML$*.*)", "TML$*.*", -1, true});
    return filters;
}

// Starts at index 1, the first type filter, or at 0 when only one filter exists. In a save dialog
// later matches overwrite earlier ones, so the last filter above Generic whose patterns match
// typeExtension wins. The all-files and templates entries carry -1 and never qualify.
int initialFilter(const std::vector<FileFilter>& filters, DialogKind kind, std::string_view typeExtension) {
    int chosen = filters.size() > 1 ? 1 : 0;
    if (kind != DialogKind::Save) return chosen;
    for (size_t i = 0; i < filters.size(); ++i) {
        const FileFilter& f = filters[i];
        if (f.typeIndex > int(FileType::Generic) && extensionMatches(f.patterns, typeExtension)) chosen = int(i);
    }
    return chosen;
}

// The list always has seven names. Code page 932 changes only the labels at positions 1 and 2, so
// positions stay aligned with the code choices on every page.
std::vector<std::string> codeChoiceNames(int ansiCodePage) {
    const bool japanese = ansiCodePage == 932;
    return {"Default", japanese ? "ShiftJIS" : "ANSI", japanese ? "EUC" : "EUC-JP", "JIS",
            "Unicode", "Unicode(BE)", "UTF8"};
}

// Only the three Unicode forms qualify; every other choice, Default included, gives false.
bool bomApplies(CodeChoice choice) {
    return choice == CodeChoice::Unicode || choice == CodeChoice::UnicodeBE || choice == CodeChoice::Utf8;
}

SaveNameResult completeSaveName(const SaveNameInput& in) {
    SaveNameResult out{in.text, false};
    // A folder is handled first: a trailing '/' is ensured and the dialog is told to enter it,
    // with no extension or prefix added.
    if (in.namesFolder) {
        if (out.text.empty() || out.text.back() != '/') out.text += '/';
        out.enterFolder = true;
        return out;
    }
    // An empty name, or one ending in '/', is returned unchanged.
    if (out.text.empty() || out.text.back() == '/') return out;
    const std::string patterns = in.filter ? in.filter->patterns : std::string();
    const bool templates = startsWithNoCase(patterns, kTemplatePrefix);
    const size_t slash = out.text.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // An extension is added only when the part after the last '/' holds no dot. For example, with
    // an empty typeExtension and a later filter "*.c;*.cpp", d becomes "*.c" and then ".c", so
    // "notes" becomes "notes.c".
    if (out.text.find('.', nameStart) == std::string::npos) {
        std::string d = in.typeExtension;
        // The type extension wins. Otherwise a third-or-later filter that is not the templates
        // filter gives its patterns, and failing that the default patterns are used.
        if (d.empty()) d = in.laterFilter && !templates ? patterns : in.defaultPatterns;
        d = d.substr(0, d.find(';'));
        const size_t dot = d.find('.');
        d = dot == std::string::npos ? std::string() : d.substr(dot);
        // A suffix that still holds a wildcard, slash or colon, such as ".*" from "*.*", is not
        // appended.
        if (d.find_first_of("*?/\\:") == std::string::npos) out.text += d;
    }
    // With a templates filter the name part gets the prefix unless it already starts with it in
    // some case, so "a/x.txt" becomes "a/TML$x.txt".
    if (templates && !startsWithNoCase(std::string_view(out.text).substr(nameStart), kTemplatePrefix))
        out.text.insert(nameStart, kTemplatePrefix);
    return out;
}

// Any of '*', '?' or '.' marks the text as a pattern already. A plain word such as "abc" becomes
// the prefix search "abc*".
std::optional<std::string> searchPattern(std::string_view fieldText) {
    if (fieldText.empty()) return std::nullopt;
    std::string p(fieldText);
    if (p.find_first_of("*?.") == std::string::npos) p += '*';
    return p;
}

}  // namespace tirn::files
