// Built-ins that run the editor's commands: by name, typing, and the find,
// paragraph and file commands with a script's values instead of a dialog.
#include "core/commands/key_stroke.h"
#include "core/document/document.h"
#include "core/script/editor/editor_builtins.h"
#include "core/script/text_codes.h"

namespace tirn::script::editor {
namespace {

using commands::CommandId;

// A view command run on the active view directly, for the commands whose
// success the built-in returns (the router only says that one ran).
bool runOnView(EditorScriptBuiltins& b, CommandId id) {
    // False without a router, a frame or a view. Otherwise the result is the active view's own
    // executeCommand result for the command.
    commands::CommandRouter* router = b.window.router();
    if (!router || !router->frame() || !b.view()) return false;
    commands::CommandTarget* view = router->frame()->activeView();
    return view && view->executeCommand(id);
}

void fnCommand(EditorScriptBuiltins& b, ScriptMachine& m) {
    // Without a router, nothing runs.
    const std::string name = m.popText();
    commands::CommandRouter* router = b.window.router();
    if (!router) return;
    // An exit that closed the window: the script must not go on.
    if (router->executeByName(name) == commands::ExecResult::StopScript) {
        m.breakSeen();
        return;
    }
    // Pending messages are processed only when the script goes on.
    b.processMessages();
}

// Control codes the keyboard sends as keys that run commands.
struct KeyCharacter {
    int code;
    CommandId command;
};
// These codes run BackSpace, InsertTab and SplitLine instead of being typed.
constexpr KeyCharacter kKeyCharacters[] = {
    {8, CommandId::BackSpace}, {9, CommandId::InsertTab}, {13, CommandId::SplitLine},
};

void fnInputChar(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t code = m.popInt();
    if (b.view()) {
        bool asCommand = false;
        {
            EditorInStep ed(b, m);
            // While control input is pending, every code is typed as a character, including 8, 9
            // and 13. Only the low 16 bits are typed.
            if (ed && ed->controlInputPending()) {
                ed->typeCharacter(code & 0xFFFF);
            } else if (ed) {
                for (const KeyCharacter& k : kKeyCharacters) asCommand = asCommand || k.code == code;
                if (!asCommand) ed->typeCharacter(code & 0xFFFF);
            }
        }
        // The command runs after the EditorInStep scope has closed.
        for (const KeyCharacter& k : kKeyCharacters)
            if (asCommand && k.code == code) b.runCommand(k.command);
    }
    // Messages are processed even when there is no view.
    b.processMessages();
}

void find(EditorScriptBuiltins& b, ScriptMachine& m, bool forward) {
    // Both texts are popped before the view check, so the stack is consumed either way.
    const std::string text = m.popText(), options = m.popText();
    if (!b.view()) return;
    // No text: the command asks for it as it always does.
    if (!text.empty())
        b.context.find.pendingFind = search::FindRequest{
            toUtf8(text, m.codePage()), {}, options.empty() ? b.context.settings.FindOption : options};
    const bool found = runOnView(b, forward ? CommandId::SearchFwd : CommandId::SearchBwd);
    // The request is cleared after the command runs.
    b.context.find.pendingFind.reset();
    // No result is set when there is no view.
    m.setResult(found ? 1 : 0);
}
void fnFindFor(EditorScriptBuiltins& b, ScriptMachine& m) { find(b, m, true); }
void fnFindBack(EditorScriptBuiltins& b, ScriptMachine& m) { find(b, m, false); }

void fnReplace(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string text = m.popText(), with = m.popText(), options = m.popText();
    if (!b.view()) return;
    // This works like find, with a replacement text and the ReplOption setting.
    if (!text.empty())
        b.context.find.pendingReplace =
            search::FindRequest{toUtf8(text, m.codePage()), toUtf8(with, m.codePage()),
                                options.empty() ? b.context.settings.ReplOption : options};
    const bool replaced = runOnView(b, CommandId::Replace);
    b.context.find.pendingReplace.reset();
    m.setResult(replaced ? 1 : 0);
}

void fnConvert(EditorScriptBuiltins& b, ScriptMachine& m) {
    editing::ConvertParams p;
    // The four integers are popped in this order.
    p.caseMode = m.popInt();
    p.tabSpace = m.popInt();
    p.width = m.popInt();
    p.widthTarget = m.popInt();
    EditorInStep ed(b, m);
    if (ed) ed->convertTextWith(p);
}

void fnSort(EditorScriptBuiltins& b, ScriptMachine& m) {
    editing::SortParams p;
    p.descending = m.popInt() != 0;
    p.ignoreCase = m.popInt() != 0;
    p.entireLines = m.popInt() != 0;
    p.after = m.popText();
    // The text is converted to the document's encoding.
    p.after = b.toDocument(p.after, m.codePage());
    EditorInStep ed(b, m);
    if (ed) ed->sortLinesWith(p);
}

void fnAddString(EditorScriptBuiltins& b, ScriptMachine& m) {
    editing::AddStringParams p;
    p.text = m.popText();
    // Any nonzero value becomes 1.
    p.position = m.popInt() != 0 ? 1 : 0;
    p.text = b.toDocument(p.text, m.codePage());
    EditorInStep ed(b, m);
    if (ed) ed->addStringWith(p);
}

// CopyToFile, AppendFile and PasteFromFile with a file name; an empty name
// lets the command ask for one.
using NamedFileCommand = bool (editing::Editor::*)(const std::string&);
void fileCommand(EditorScriptBuiltins& b, ScriptMachine& m, NamedFileCommand named, CommandId asking) {
    const std::string path = m.popText();
    // The result is 1 before anything runs. The named command's own bool return is not passed on.
    m.setResult(1);
    if (!b.view()) return;
    // An empty path runs the command that asks for a file name.
    if (path.empty()) {
        b.runCommand(asking);
        return;
    }
    EditorInStep ed(b, m);
    if (ed) ((*ed).*named)(toUtf8(path, m.codePage()));
}
void fnCopyToFile(EditorScriptBuiltins& b, ScriptMachine& m) {
    fileCommand(b, m, &editing::Editor::copyToFileNamed, CommandId::CopyToFile);
}
void fnPasteFromFile(EditorScriptBuiltins& b, ScriptMachine& m) {
    fileCommand(b, m, &editing::Editor::pasteFromFileNamed, CommandId::PasteFromFile);
}
void fnAppendFile(EditorScriptBuiltins& b, ScriptMachine& m) {
    fileCommand(b, m, &editing::Editor::appendToFileNamed, CommandId::AppendFile);
}

void fnSaveAs(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string path = m.popText();
    m.setResult(1);
    view::EditView* v = b.view();
    if (!v) return;
    if (path.empty()) {
        b.runCommand(CommandId::SaveAs);
        return;
    }
    const std::string utf8 = toUtf8(path, m.codePage());
    // The converted path is passed with true, and the title is updated afterwards.
    v->document().saveWithDialog(&utf8, true);
    v->document().updateTitle();
}

void fnGrep(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string text = m.popText(), folder = m.popText(), files = m.popText(), options = m.popText();
    m.setResult(1);
    // Grep runs even without a view. An empty text runs the command with no pending request.
    if (!text.empty())
        b.context.find.pendingGrep = search::FindShared::GrepRequest{
            toUtf8(text, m.codePage()), toUtf8(folder, m.codePage()), toUtf8(files, m.codePage()),
            options.empty() ? b.context.settings.GrepOption : options};
    b.runCommand(CommandId::Grep);
    b.context.find.pendingGrep.reset();
}

void fnFileOpen(EditorScriptBuiltins& b, ScriptMachine& m) {
    const std::string path = m.popText();
    const int32_t flags = m.popInt();
    m.setResult(1);
    // An empty path runs OpenFile and the result stays 1. Otherwise the result is whether openFile
    // succeeded.
    if (path.empty()) b.runCommand(CommandId::OpenFile);
    else m.setResult(b.window.openFile(toUtf8(path, m.codePage()), flags) ? 1 : 0);
}

// The external-program commands take their values from their own dialogs
// until those commands exist; the built-ins run them as a key would.
void fnShellCmd(EditorScriptBuiltins& b, ScriptMachine& m) {
    // Both texts are popped and discarded, the result is 1, and the command runs as a key would
    // run it.
    m.popText();
    m.popText();
    m.setResult(1);
    b.runCommand(CommandId::Shell);
}
void fnShellMenu(EditorScriptBuiltins& b, ScriptMachine& m) {
    m.popInt();
    m.setResult(1);
    b.runCommand(CommandId::ShellMenu);
}

void fnKeyToCmd(EditorScriptBuiltins& b, ScriptMachine& m) {
    const int32_t code = m.popInt(), modifier = m.popInt();
    // The code and the modifier are each cut to 8 bits; 0x141 becomes 0x41.
    m.setResultText(b.context.commands.keyToCommandName(commands::KeyStroke{uint8_t(code), uint8_t(modifier)}));
}

// Each entry pairs a built-in number with its implementation. The entries are not in numeric
// order.
constexpr EditorBuiltinImpl kCommands[] = {
    {100, fnCommand},    {101, fnInputChar},    {90, fnFindFor},      {91, fnFindBack},
    {92, fnReplace},     {83, fnConvert},       {84, fnSort},         {85, fnAddString},
    {86, fnCopyToFile},  {87, fnPasteFromFile}, {88, fnAppendFile},   {96, fnSaveAs},
    {94, fnGrep},        {95, fnFileOpen},      {98, fnShellCmd},     {99, fnShellMenu},
    {103, fnKeyToCmd},
};

}  // namespace

std::span<const EditorBuiltinImpl> commandBuiltins() { return kCommands; }

}  // namespace tirn::script::editor
