// The settings the editing commands read, taken from the settings record.
#pragma once

#include <cstddef>

#include "core/view/char_sets.h"

namespace tirn {
struct AppSettings;
}

namespace tirn::editing {

// The settings the commands read.
struct EditorSettings {
    bool removeSpaces = true;   // RemoveSpc: Enter empties a line of blanks
    bool cMode = true;          // C_CppMode
    bool autoFormat = false;    // AutoSplit
    bool freeCursor = false;    // FreeCursor
    bool fillByTab = false;     // FillByTAB
    size_t undoLimitKb = 1024;  // UndoLimit
    bool japanese = false;      // system code page 932: year-first time stamps
    view::CharSetTexts charSets = view::defaultCharSetTexts(false);

    static EditorSettings from(const AppSettings& s, bool japaneseCodePage);
};

struct EditingShared;

// The insert/overwrite mode lives as long as the program: taken from
// InsertMode once, and written back to it when toggled so that it is saved at exit.
void loadInsertMode(EditingShared& shared, const AppSettings& settings);
void storeInsertMode(const EditingShared& shared, AppSettings& settings);

}  // namespace tirn::editing
