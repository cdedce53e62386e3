// New documents of a file type: type menu, extensions, chooser buttons, templates.
#include "core/files/new_of_type.h"

#include <dirent.h>
#include <sys/stat.h>

#include "core/app/string_table.h"
#include "core/files/files_strings.h"
#include "core/files/wildcard.h"

namespace tirn::files {

namespace {

constexpr std::string_view kTemplatePrefix = "TML$";

// Gives the text after the last '/', or the whole path when it has none.
std::string_view fileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The settings index of a type item (146 has none).
int typeIndexOf(int itemId) { return itemId - 147; }

}  // namespace

// Items 146 to 149 take captions from the string table in kFixedTexts order, and 146 is dropped
// without an active document. Their patterns come from typePatterns with no active extension, so
// 146 gets "*.*". User type n reads the settings entry n-1 places after User1 and gets id 149+n.
std::vector<TypeMenuItem> typeMenuItems(const AppSettings& settings, bool activeDocument) {
    std::vector<TypeMenuItem> items;
    static constexpr int kFixedTexts[] = {StrSameAsCurrent, StrGenericType, StrCSourceType, StrHtmlType};
    for (int id = kSameTypeItem; id < kFirstUserTypeItem; ++id) {
        if (id == kSameTypeItem && !activeDocument) continue;
        items.push_back({id, std::string(str(kFixedTexts[id - kSameTypeItem])), typePatterns(settings, id, "")});
    }
    for (int n = 1; n <= 10; ++n) {
        const FileTypeSettings& t = settings.types[size_t(int(FileType::User1) + n - 1)];
        const std::string& what = t.Cmt.empty() ? t.Ext : t.Cmt;
        if (what.empty()) continue;
        // Indexing the digit string gives the access key: 1 to 9, then 'a' for the tenth type.
        const char digit = "0123456789abcdef"[n];
        items.push_back({kFirstUserTypeItem + n - 1, std::string("&") + digit + ": " + what, t.Ext});
    }
    return items;
}

// 146 gives the active extension, or "*.*" when it is empty. Other ids map through typeIndexOf,
// and an index outside the settings range gives an empty list.
std::string typePatterns(const AppSettings& settings, int itemId, std::string_view activeExtension) {
    if (itemId == kSameTypeItem) return activeExtension.empty() ? "*.*" : std::string(activeExtension);
    const int index = typeIndexOf(itemId);
    if (index < 0 || index >= kFileTypeCount) return {};
    return settings.types[size_t(index)].Ext;
}

// Examples: "*.md" gives ".md", and "Makefile" gives ".Makefile". Both "*.*" and "a.*" give "."
// because the part kept holds '*'.
std::string extensionOfPattern(std::string_view pattern) {
    const size_t dot = pattern.find('.');
    std::string e = dot == std::string_view::npos ? "." + std::string(pattern) : std::string(pattern.substr(dot));
    if (e.find('*') != std::string::npos) e = ".";
    return e;
}

// Empty pieces from ";;" or a trailing ';' are skipped without ending the list. "*.c;Makefile;*.h"
// gives only ".c", because the dotless piece stops the scan.
std::vector<std::string> chooserButtons(std::string_view list) {
    std::vector<std::string> buttons;
    while (!list.empty() && buttons.size() < kChooserButtons) {
        const size_t semi = list.find(';');
        const std::string_view piece = list.substr(0, semi);
        if (!piece.empty()) {
            const size_t dot = piece.find('.');
            if (dot == std::string_view::npos) break;
            buttons.emplace_back(piece.substr(dot));
        }
        if (semi == std::string_view::npos) break;
        list.remove_prefix(semi + 1);
    }
    return buttons;
}

// Any other caption is returned as it stands, including one not starting with '.'.
std::string buttonExtension(std::string_view caption) { return caption == ".*" ? "." : std::string(caption); }

std::vector<TemplateFile> templatesAmong(const std::vector<std::string>& names, const std::string& folder,
                                         std::string_view extension) {
    // With an empty extension the mask "TML$*" matches any template. The dot check then drops
    // "TML$Note.txt" but keeps "TML$Note" and "TML$Note.".
    const std::string mask = std::string(kTemplatePrefix) + "*" + std::string(extension);
    const bool bare = extension.empty() || extension == ".";
    std::vector<TemplateFile> out;
    for (const std::string& name : names) {
        // A name no longer than the prefix is refused even when it matches the mask, so "TML$"
        // alone is never a template.
        if (name.size() <= kTemplatePrefix.size() || !wildcardMatches(mask, name)) continue;
        const size_t dot = name.find('.');
        if (bare && dot != std::string::npos && dot + 1 != name.size()) continue;
        out.push_back({templateBaseName(name), folder + name});
    }
    return out;
}

// Entries are stat'ed as folder + name, so folder must end with '/'. Names are passed on in
// readdir order.
std::vector<TemplateFile> findTemplates(const std::string& folder, std::string_view extension) {
    std::vector<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(dir)) {
            const std::string name = e->d_name;
            struct stat st {};
            // Only regular files (a link to one counts): never a folder, FIFO or device.
            if (::stat((folder + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
        }
        ::closedir(dir);
    }
    return templatesAmong(names, folder, extension);
}

// Strips the prefix by length without checking it, then cuts at the last dot, so "TML$a.b.txt"
// gives "a.b".
std::string templateBaseName(std::string_view templatePath) {
    std::string_view name = fileNameOf(templatePath);
    name.remove_prefix(std::min(name.size(), kTemplatePrefix.size()));
    const size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// An empty pending value gives "", where extensionOfPattern would give ".".
std::string pendingTypeExtension(std::string_view pending) {
    if (pending.empty()) return {};
    return extensionOfPattern(pending);
}

// Any ';' hands the choice to the chooser and leaves extension and pending empty. A single pattern
// such as "*.md" gives extension ".md" and pending "*.md".
NewTypePlan planNewOfType(std::string_view patternList) {
    NewTypePlan plan;
    if (patternList.find(';') != std::string_view::npos) {
        plan.runChooser = true;
        return plan;
    }
    plan.extension = extensionOfPattern(patternList);
    plan.pending = std::string(patternList);
    return plan;
}

}  // namespace tirn::files
