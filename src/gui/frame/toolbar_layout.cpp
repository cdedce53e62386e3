// Which command each toolbar button sends, in button order (the bit order of
// the BarFile..BarWindow masks).
#include "gui/frame/toolbar_layout.h"

namespace tirn::gui {

// Returns one table for all five bars, in the order File, Edit, Find, Tool, Window. A button's
// place in its bar's list is its bit in that bar's Bar mask, with the first button taking the
// first bit. Inserting, removing or reordering a button therefore shifts the bit of every button
// after it and changes what saved masks show. For example, the File bar lists 18 buttons, so its
// mask uses 18 bits, from NewFile to the status indicator.
const std::vector<ToolBarDef>& toolBarLayout() {
    using C = commands::CommandId;
    // A function-local static is built once, on the first call, and lives until exit, so every
    // caller gets the same vector and references into it stay valid. Several commands share an
    // icon name, such as document-save, because the name only picks an image while the command id
    // decides what the button sends. The last File entry is kStatusIndicatorButton rather than a
    // plain command, so that button keeps the role the header gives it.
    static const std::vector<ToolBarDef> bars{
        {"FileToolBar", 96301, {
            {C::NewFile, "document-new"}, {C::OpenFile, "document-open"}, {C::OpenFolder, "folder-open"},
            {C::OpenMRU, "document-open-recent"}, {C::ReOpen, "document-revert"},
            {C::CloseFile, "document-close"}, {C::SaveFile, "document-save"}, {C::SaveAs, "document-save-as"},
            {C::SaveClose, "document-save"}, {C::AllSave, "document-save-all"}, {C::Print, "document-print"},
            {C::PrintPreview, "document-print-preview"}, {C::LoadProject, "folder-open"},
            {C::SaveProjectAs, "document-save"}, {C::AllUpdate, "view-refresh"}, {C::AutoSave, "document-save"},
            {C::AppExit, "application-exit"}, {kStatusIndicatorButton, "help-about"},
        }},
        {"EditToolBar", 96302, {
            {C::Undo, "edit-undo"}, {C::Redo, "edit-redo"}, {C::EditCut, "edit-cut"},
            {C::EditCopy, "edit-copy"}, {C::EditPaste, "edit-paste"}, {C::EditCutAppend, "edit-cut"},
            {C::EditCopyAppend, "edit-copy"}, {C::SelectClipBd, "edit-paste"}, {C::SelectAll, "edit-select-all"},
            {C::SelectBegin, ""}, {C::BoxBegin, ""}, {C::BoxPaste, ""}, {C::ModeInsert, "insert-text"}, {C::ModeAutoSplit, ""},
            {C::LockEdit, "emblem-readonly"}, {C::ReFormat, "format-justify-fill"}, {C::DeFormat, ""},
            {C::Indent, "format-indent-more"}, {C::BackInd, "format-indent-less"},
            {C::EditCenter, "format-justify-center"}, {C::EditLeft, "format-justify-left"},
            {C::EditRight, "format-justify-right"}, {C::EditSort, "view-sort-ascending"}, {C::EditConvert, ""},
            {C::AddString, ""}, {C::TimeStamp, "x-office-calendar"}, {C::DeleteLine, "edit-delete"}, {C::DupLine, ""},
            {C::PopLine, ""}, {C::ChangeCase, ""}, {C::CopyToFile, ""}, {C::PasteFromFile, "insert-object"},
        }},
        {"FindToolBar", 96303, {
            {C::SearchFwd, "edit-find"}, {C::SearchBwd, ""}, {C::SearchNext, "go-down"}, {C::SearchPrev, "go-up"},
            {C::Replace, "edit-find-replace"}, {C::ReplAgain, ""}, {C::GetWord, ""}, {C::Grep, "system-search"},
            {C::TagJump, "go-jump"}, {C::BackToTag, "go-previous"}, {C::JumpLine, ""}, {C::PrevPos, "go-previous"},
            {C::TextTop, "go-top"}, {C::TextBot, "go-bottom"}, {C::MarkLine, "bookmark-new"}, {C::NextMark, "go-next"},
            {C::PrevMark, "go-previous"}, {C::MarkList, "bookmarks"}, {C::MarkOff, "edit-clear"},
            {C::NextChanged, "go-down"}, {C::PrevChanged, "go-up"},
        }},
        {"ToolToolBar", 96304, {
            {C::RecordKey, "media-record"}, {C::PlayKey, "media-playback-start"}, {C::SaveMacro, "document-save"},
            {C::LoadMacro, "document-open"}, {C::StepDo, "media-skip-forward"}, {C::RunScript, "system-run"},
            {C::JukeBox, ""}, {C::TsrMenu, ""}, {C::Compare, ""}, {C::Shell, "utilities-terminal"}, {C::ShellMenu, ""},
            {C::SetProperty, "preferences-system"}, {C::Menu1, ""}, {C::Menu2, ""}, {C::Menu3, ""}, {C::Menu4, ""},
            {C::Menu5, ""},
        }},
        {"WindowToolBar", 96305, {
            {C::NewWindow, "window-new"}, {C::Split, ""}, {C::TileTwo, ""}, {C::TileHorz, ""}, {C::TileVert, ""},
            {C::Cascade, ""}, {C::AnothWin, ""}, {C::FileSelect, ""}, {C::NextPane, ""}, {C::ViewToolbars, ""},
            {C::AppHelp, "help-contents"}, {C::Help1, ""}, {C::Help2, ""}, {C::Help3, ""}, {C::Help4, ""},
            {C::Help5, ""}, {C::Help6, ""}, {C::Help7, ""}, {C::Help8, ""}, {C::Help9, ""}, {C::Help10, ""},
        }},
    };
    // Callers get a const reference, so the layout cannot change at run time: a different set of
    // buttons means editing this table.
    return bars;
}

}  // namespace tirn::gui
