// New documents of a file type: the type menu, the extension each type gives,
// the type chooser's buttons and the template files ("TML$" + name + extension)
// kept in the user data folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/settings.h"

namespace tirn::files {

// The type commands: 146 same as the active document, 147 generic, 148 C
// source, 149 HTML, 150..159 user types 1..10.
inline constexpr int kSameTypeItem = 146;
inline constexpr int kFirstUserTypeItem = 150;

struct TypeMenuItem {
    int id = 0;              // 146..159
    std::string text;        // "&C Program Type", "&1: *.md"
    std::string patterns;    // the pattern list L (not for 146: that is the active document's)
};

// The items of the type menu: the four fixed ones ("&Same As Current" only with
// an active document), then each user type whose comment, or failing that its
// pattern list, is not empty. The captions come from the string table.
std::vector<TypeMenuItem> typeMenuItems(const AppSettings& settings, bool activeDocument);

// The pattern list L of a type item; `activeExtension` is the active document's
// type extension ("" when none is active: "*.*").
std::string typePatterns(const AppSettings& settings, int itemId, std::string_view activeExtension);

// The extension E a single pattern gives: from its first "." on, "." before a
// pattern without one; "." when that holds a "*" ("*.*" gives ".").
std::string extensionOfPattern(std::string_view pattern);

// The type chooser's button captions for a pattern list: each piece with a "."
// in order, from its first "."; the first piece without one ends the list, and
// at most 20 are kept.
inline constexpr size_t kChooserButtons = 20;
std::vector<std::string> chooserButtons(std::string_view patternList);

// The extension a chooser button stands for: ".*" is ".".
std::string buttonExtension(std::string_view caption);

struct TemplateFile {
    std::string name;   // what the list shows: "Letter" for TML$Letter.txt
    std::string path;   // the file itself
};

// The names in `names` (one folder's entries, in the order given) that are
// templates for the extension `extension`: they match "TML$*" + extension
// without regard to case, and for "." or "" a name with a "." before its last
// character is left out. `folder` ends with "/".
std::vector<TemplateFile> templatesAmong(const std::vector<std::string>& names, const std::string& folder,
                                         std::string_view extension);

// The template files in `folder` (regular files only) for an extension; empty
// when the folder cannot be read.
std::vector<TemplateFile> findTemplates(const std::string& folder, std::string_view extension);

// The base of a document made from a template: the file name without "TML$"
// and without its extension ("TML$Letter.txt" gives "Letter").
std::string templateBaseName(std::string_view templatePath);

// The type extension a new document gets from the pending extension P: from
// the first "." on, or "." before P; "." when that holds a "*". Empty P gives "".
std::string pendingTypeExtension(std::string_view pending);

// What creating a document of a type with the pattern list L starts with.
struct NewTypePlan {
    bool runChooser = false;       // L holds ";": the chooser picks the extension
    std::string extension;         // otherwise: E, to look templates up by
    std::string pending;           // otherwise: C, the pending extension (L itself)
};
NewTypePlan planNewOfType(std::string_view patternList);

}  // namespace tirn::files
