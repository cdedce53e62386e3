// Reading the editing settings from the settings record. Kept apart from the
// document headers, whose names the settings record shares.
#include "core/editing/editor_settings.h"

#include "core/app/settings.h"
#include "core/editing/editing_state.h"
#include "core/view/view_settings.h"

namespace tirn::editing {

EditorSettings EditorSettings::from(const AppSettings& s, bool japaneseCodePage) {
    EditorSettings e;
    e.removeSpaces = s.RemoveSpc != 0;
    e.cMode = s.C_CppMode != 0;
    e.autoFormat = s.AutoSplit != 0;
    e.freeCursor = s.FreeCursor != 0;
    e.fillByTab = s.FillByTAB != 0;
    e.undoLimitKb = size_t(s.UndoLimit < 0 ? 0 : s.UndoLimit);
    e.japanese = japaneseCodePage;
    // Word classes follow the delimiter sets of the settings, as the view's do.
    e.charSets = view::charSetTextsFrom(s, japaneseCodePage ? 932 : 1252,
                                        view::defaultCharSetTexts(japaneseCodePage));
    return e;
}

void loadInsertMode(EditingShared& shared, const AppSettings& settings) {
    if (shared.insertModeLoaded) return;
    shared.insertModeLoaded = true;
    shared.insertMode = settings.InsertMode != 0;
}

void storeInsertMode(const EditingShared& shared, AppSettings& settings) { settings.InsertMode = shared.insertMode ? 1 : 0; }

}  // namespace tirn::editing
