// What the editor's script built-ins ask of the window that hosts them: the
// active view and its editor, the frame's bars, menus, dialogs, key state and
// window ids. The Qt front implements it; tests use a fake over real documents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/command_router.h"
#include "core/editing/editor.h"
#include "core/view/edit_view.h"

namespace tirn::script::editor {

// The bars of the main window a script shows and hides.
enum class Bar { StatusBar, ToolBar1, ToolBar2, ToolBar3, ToolBar4, ToolBar5 };

// One key SENDKEYS plays, pressed and released with its modifiers held: a
// virtual-key number and the character it types (0 for none).
struct KeyStroke {
    uint8_t virtualKey = 0;
    bool shift = false, ctrl = false, alt = false;
    char text = 0;
    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

// One row of a script's popup menu: an item, a separator or a submenu.
struct MenuRow {
    enum Kind { Item, Separator, Submenu } kind = Item;
    std::string text;   // UTF-8
    int id = 0;         // Item: the id DOMENU returns; Submenu: the menu handle
};

class ScriptWindow {
public:
    virtual ~ScriptWindow() = default;

    // --- the active edit view ---------------------------------------------------------------
    // The active edit view; null when no document is open.
    virtual view::EditView* activeView() = 0;
    // The active view's editor with the view's caret and selection taken; null
    // without a view. Each call is paired with editorDone().
    virtual editing::Editor* editorInStep() = 0;
    // The view takes the editor's caret back; it repaints unless `quiet` (silent mode).
    virtual void editorDone(bool quiet) = 0;
    // Paints the active view again (REFRESH, a move outside silent mode).
    virtual void repaintView() = 0;
    // After a view option changed (a property): the views lay out and paint again.
    virtual void viewOptionsChanged() = 0;
    // Activates the next window of the active document; false when there is none.
    virtual bool activateNextWindowOfDocument() = 0;
    virtual void showCaret(bool shown) = 0;
    // The open documents, in window order.
    virtual std::vector<Document*> documents() = 0;

    // --- commands and messages --------------------------------------------------------------
    virtual commands::CommandRouter* router() = 0;
    // Dispatches pending window messages once, as the script built-ins that
    // "process pending messages" do; input meant for other commands is dropped.
    virtual void processPendingMessages() = 0;

    // --- the frame --------------------------------------------------------------------------
    virtual bool barShown(Bar bar) = 0;
    virtual void showBar(Bar bar, bool shown) = 0;
    // 0 none, 1 stacked, 2 side by side (the tiling the window commands made last).
    virtual int tileMode() = 0;
    virtual void setTileMode(int mode) = 0;
    virtual bool markListShown() = 0;
    // Shows the mark list (running MarkList when it is hidden) and focuses it.
    virtual void focusMarkList() = 0;
    virtual void setStatusText(const std::string& utf8) = 0;
    // Opaque non-zero ids of the active view and of the main window (0: no view).
    virtual uint32_t viewId() = 0;
    virtual uint32_t mainWindowId() = 0;
    // Opens a file as the application's open command would, the window first
    // brought to the front; `flags` bit 0 opens it read-only.
    virtual bool openFile(const std::string& path, int flags) = 0;

    // --- dialogs and menus ------------------------------------------------------------------
    // The input box: texts in UTF-8; nothing on Cancel.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& caption,
                                                const std::string& initial) = 0;
    // A file dialog whose filter text is also the initial name; nothing on Cancel.
    virtual std::optional<std::string> fileDialog(const std::string& filter, bool save) = 0;
    // Shows a popup menu (rows of `menu`, submenus through `rowsOf`) at the caret,
    // or at the mouse pointer when `atPointer`; the chosen id or -1.
    virtual int popupMenu(const std::vector<MenuRow>& rows,
                          const std::function<const std::vector<MenuRow>*(int handle)>& rowsOf, bool atPointer) = 0;

    // --- keys and other windows -------------------------------------------------------------
    // Whether a key (virtual-key number) is down, as the editor tracks keys.
    virtual bool keyDown(int virtualKey) = 0;
    // Plays keys into the editor's focused widget; with `wait`, returns once
    // they have all been handled.
    virtual void playKeys(const std::vector<KeyStroke>& keys, bool wait) = 0;
    // Brings the first of the editor's own top-level windows whose title begins
    // with `title` (and whose class name is `className`, when given) to the
    // front; its id, 0 when none matches.
    virtual uint32_t activateWindow(const std::string& title, const std::string& className) = 0;
    // The input method: 0 closes it (remembering whether it was open), 1
    // restores the remembered state, 2 opens it.
    virtual void inputMethodControl(int mode) = 0;
    // Whether the last key dispatched was a mouse button (DOMENU then shows at the pointer).
    virtual bool lastKeyWasMouse() = 0;
};

}  // namespace tirn::script::editor
