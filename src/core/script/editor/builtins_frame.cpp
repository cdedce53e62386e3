// Built-ins of the main window: the clipboard, dialogs and popup menus, the
// status bar, keys, other windows, the input method and starting programs.
#include "core/platform/code_page.h"
#include "core/script/editor/editor_builtins.h"
#include "core/script/editor/send_keys.h"
#include "core/script/editor/shell_start.h"
#include "core/script/text_codes.h"

namespace tirn::script::editor {
namespace {

// UTF-8 from the window back to the script's code page.
std::string fromUtf8(std::string_view utf8, int codePage) {
    std::string out;
    CodePageConverter(codePage).fromUtf8(utf8, out);
    return out;
}

void fnGetClipboard(EditorScriptBuiltins& b, ScriptMachine& m) {
    // A nonzero argument reads the first entry of the clipboard history instead of the system
    // clipboard; an empty history or no clipboard text leaves the result "".
    const int32_t fromHistory = m.popInt();
    std::string text;
    if (fromHistory == 0) {
        if (std::optional<std::string> clip = m.host().clipboardText()) text = std::move(*clip);
    } else if (b.context.clipboardHistory.size() > 0) {
        text = b.context.clipboardHistory.entry(0);
    }
    // Whichever source was used, the text is converted from UTF-8 to the script's code page.
    m.setResultText(fromUtf8(text, m.codePage()));
}

void fnImeCtrl(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t mode = m.popInt();
    // Modes outside 0 to 2 are ignored, and the call answers the 0 that call() set beforehand.
    if (mode >= 0 && mode <= 2) b.window.inputMethodControl(mode);
}

void fnSendKeys(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string keys = m.popText();
    // Arguments are popped keys first, then wait; any nonzero wait is passed on as true.
    const int32_t wait = m.popInt();
    // A sequence with a mistake in it plays nothing.
    if (const auto strokes = parseSendKeys(keys); strokes && !strokes->empty()) b.window.playKeys(*strokes, wait != 0);
}

void fnIsKeyPressed(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t key = m.popInt();
    // Only codes 1 to 255 reach the window; 0 or 256 and above answer 0 without asking it.
    m.setResult(key > 0 && key < 256 && b.window.keyDown(key) ? 1 : 0);
}

void fnAppActivate(EditorScriptBuiltins& b, ScriptMachine& m) {
    // The title is popped before className; both go to the window as UTF-8, and the bool comes
    // back as 0 or 1.
    const std::string title = m.popText(), className = m.popText();
    m.setResult(int32_t(b.window.activateWindow(toUtf8(title, m.codePage()), toUtf8(className, m.codePage()))));
}

void fnInputBox(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string prompt = m.popText(), caption = m.popText(), initial = m.popText();
    const int cp = m.codePage();
    // An empty caption is replaced by "Tirn", while the prompt and initial text are converted even
    // when empty.
    const std::optional<std::string> answer =
        b.window.inputBox(toUtf8(prompt, cp), caption.empty() ? "Tirn" : toUtf8(caption, cp), toUtf8(initial, cp));
    // A cancelled dialog answers "", the same as an empty entry.
    m.setResultText(answer ? fromUtf8(*answer, cp) : std::string());
}

void fnSetMessageText(EditorScriptBuiltins& b, ScriptMachine& m) {
    b.window.setStatusText(toUtf8(m.popText(), m.codePage()));
}

void fnNewMenu(EditorScriptBuiltins& b, ScriptMachine& m) { m.setResult(b.menus.create()); }

void fnAddMenuItem(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t menu = m.popInt();
    const std::string text = m.popText();
    const int32_t id = m.popInt();
    m.setResult(b.menus.add(menu, toUtf8(text, m.codePage()), id));
}

void fnDoMenu(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t menu = m.popInt();
    // Preset to -1 so that an unknown menu handle answers -1 rather than the 0 call() set.
    m.setResult(-1);
    const std::vector<MenuRow>* rows = b.menus.rows(menu);
    if (!rows) return;
    // The menu opens at the pointer when there is no view or the last key came from the mouse.
    const bool atPointer = !b.view() || b.window.lastKeyWasMouse();
    // The lambda lets popupMenu look up submenu handles in the same ScriptMenus while it runs; it
    // holds b by reference only for this call.
    m.setResult(b.window.popupMenu(*rows, [&b](int handle) { return b.menus.rows(handle); }, atPointer));
}

void fnGetMenuItem(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t menu = m.popInt(), id = m.popInt();
    m.setResultText(fromUtf8(b.menus.itemText(menu, id), m.codePage()));
}

void fnDiscardMenu(EditorScriptBuiltins& b, ScriptMachine& m) { b.menus.discard(m.popInt()); }

void fnGetOpenFile(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string filter = m.popText(), keepPath = m.popText(), saveMode = m.popText();
    const int cp = m.codePage();
    // Save mode is chosen by any saveMode text except "" and "0": "1" saves, while "0" or ""
    // opens.
    std::optional<std::string> path = b.window.fileDialog(toUtf8(filter, cp), !saveMode.empty() && saveMode != "0");
    // An empty keepPath strips the folder, so "/home/u/a.txt" becomes "a.txt"; a path with no
    // slash is left whole.
    if (path && keepPath.empty()) {
        if (const size_t slash = path->find_last_of('/'); slash != std::string::npos) path->erase(0, slash + 1);
    }
    m.setResultText(path ? fromUtf8(*path, cp) : std::string());
}

void fnShell(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string command = m.popText();
    m.setResult(startShell(toUtf8(command, m.codePage())));
    // Pending messages are processed after the start, so the window handles them before the
    // script's next step.
    b.processMessages();
}

// call() copies these pairs into a 1024-slot index, taking the groups in the order view, lines,
// commands, frame, so a number repeated here replaces an earlier group's entry; every number must
// be below 1024.
constexpr EditorBuiltinImpl kFrame[] = {
    {59, fnGetClipboard}, {66, fnImeCtrl},       {70, fnSendKeys},       {150, fnIsKeyPressed},
    {71, fnAppActivate},  {302, fnInputBox},     {309, fnSetMessageText}, {303, fnNewMenu},
    {304, fnAddMenuItem}, {305, fnDoMenu},       {306, fnGetMenuItem},   {307, fnDiscardMenu},
    {308, fnGetOpenFile}, {20, fnShell},
};

}  // namespace

std::span<const EditorBuiltinImpl> frameBuiltins() { return kFrame; }

}  // namespace tirn::script::editor
