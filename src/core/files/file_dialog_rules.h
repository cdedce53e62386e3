// The decisions of the extended open and save dialogs that need no window:
// the filter list and the first filter, the character-code list, when
// "Insert BOM" applies, how a typed save name is completed, the search pattern.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/settings.h"
#include "core/platform/character_code.h"

namespace tirn::files {

enum class DialogKind { Open, Save };

struct FileFilter {
    std::string text;      // "C Source(*.c;*.cpp)"
    std::string patterns;  // "*.c;*.cpp"
    int typeIndex = -1;    // the file type it stands for (FileType), -1 for all files and templates
    bool templates = false;
};

// "All Files (*.*)", each file type whose pattern list is not empty, then "Templates(TML$*.*)".
std::vector<FileFilter> fileFilters(const AppSettings& settings);

// The filter selected at first: the second; in a save dialog the last of C
// source, HTML and the user types whose list matches the type extension.
int initialFilter(const std::vector<FileFilter>& filters, DialogKind kind, std::string_view typeExtension);

// The character-code list: "Default", "ShiftJIS"/"ANSI", "EUC"/"EUC-JP", "JIS",
// "Unicode", "Unicode(BE)", "UTF8". The list position plus one is the code choice.
std::vector<std::string> codeChoiceNames(int ansiCodePage);

// "Insert BOM" is offered only for the Unicode codes.
bool bomApplies(CodeChoice choice);

// A typed name on OK of a save dialog, before the dialog takes it.
struct SaveNameInput {
    std::string text;              // the file-name field
    bool namesFolder = false;      // the text names an existing folder
    const FileFilter* filter = nullptr;  // the selected filter
    bool laterFilter = false;      // the selected filter is the third or a later one
    std::string typeExtension;     // the document's type extension for this Save As ("" when none)
    std::string defaultPatterns;   // DefExt
};
struct SaveNameResult {
    std::string text;
    bool enterFolder = false;      // the text names a folder: the dialog opens it
};
SaveNameResult completeSaveName(const SaveNameInput& in);

// The pattern the file search looks for: the field's text, with "*" added when
// it holds none of "*", "?" and "."; nothing when the text is empty.
std::optional<std::string> searchPattern(std::string_view fieldText);

}  // namespace tirn::files
