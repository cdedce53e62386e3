// Which command each toolbar button sends, in button order (the bit order of
// the BarFile..BarWindow masks).
#include "gui/frame/toolbar_layout.h"

namespace tirn::gui {

const std::vector<ToolBarDef>& toolBarLayout() {
    static const std::vector<ToolBarDef> bars{
        {"FileToolBar", 96301, {
            {57600, "document-new"}, {57601, "document-open"}, {32808, "folder-open"},
            {32834, "document-open-recent"}, {58456, "document-revert"},
            {57602, "document-close"}, {57603, "document-save"}, {57604, "document-save-as"},
            {58452, "document-save"}, {58453, "document-save-all"}, {57607, "document-print"},
            {57609, "document-print-preview"}, {32806, "folder-open"},
            {32807, "document-save"}, {58457, "view-refresh"}, {58458, "document-save"},
            {32793, "application-exit"}, {kStatusIndicatorButton, "help-about"},
        }},
        {"EditToolBar", 96302, {
            {57643, "edit-undo"}, {57644, "edit-redo"}, {57635, "edit-cut"},
            {57634, "edit-copy"}, {57637, "edit-paste"}, {32835, "edit-cut"},
            {32836, "edit-copy"}, {58444, "edit-paste"}, {57642, "edit-select-all"},
            {58441, ""}, {58445, ""}, {58442, ""}, {58378, "insert-text"}, {58425, ""},
            {58462, "emblem-readonly"}, {32811, "format-justify-fill"}, {32825, ""},
            {32800, "format-indent-more"}, {32799, "format-indent-less"},
            {32797, "format-justify-center"}, {32795, "format-justify-left"},
            {32796, "format-justify-right"}, {32798, "view-sort-ascending"}, {32802, ""},
            {32801, ""}, {58391, "x-office-calendar"}, {58393, "edit-delete"}, {58396, ""},
            {58398, ""}, {58383, ""}, {32778, ""}, {32777, "insert-object"},
        }},
        {"FindToolBar", 96303, {
            {58446, "edit-find"}, {58447, ""}, {32770, "go-down"}, {32769, "go-up"},
            {57641, "edit-find-replace"}, {58448, ""}, {58451, ""}, {32782, "system-search"},
            {58439, "go-jump"}, {32783, "go-previous"}, {58431, ""}, {58432, "go-previous"},
            {58429, "go-top"}, {58430, "go-bottom"}, {58397, "bookmark-new"}, {58433, "go-next"},
            {58434, "go-previous"}, {58435, "bookmarks"}, {58436, "edit-clear"},
            {58473, "go-down"}, {58474, "go-up"},
        }},
        {"ToolToolBar", 96304, {
            {58399, "media-record"}, {58400, "media-playback-start"}, {32809, "document-save"},
            {32810, "document-open"}, {32789, "media-skip-forward"}, {32827, "system-run"},
            {58404, ""}, {189, ""}, {32803, ""}, {58465, "utilities-terminal"}, {58466, ""},
            {115, "preferences-system"}, {58468, ""}, {58469, ""}, {58470, ""}, {58471, ""},
            {58472, ""},
        }},
        {"WindowToolBar", 96305, {
            {57648, "window-new"}, {57653, ""}, {58467, ""}, {57651, ""}, {57652, ""},
            {57650, ""}, {58455, ""}, {58463, ""}, {57680, ""}, {59392, ""},
            {57670, "help-contents"}, {58501, ""}, {58502, ""}, {58503, ""}, {58504, ""},
            {58505, ""}, {58506, ""}, {58507, ""}, {58508, ""}, {58509, ""}, {58510, ""},
        }},
    };
    return bars;
}

}  // namespace tirn::gui
