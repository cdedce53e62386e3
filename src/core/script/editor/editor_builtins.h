// The editor's own script built-ins and properties: the view and its lines,
// commands by name, typing, find and the paragraph and file commands with a
// script's values, dialogs, menus and keys through the window.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/frame/app_context.h"
#include "core/platform/code_page.h"
#include "core/script/editor/line_handles.h"
#include "core/script/editor/script_menus.h"
#include "core/script/editor/script_window.h"
#include "core/script/machine.h"
#include "core/script/script_shared.h"

namespace tirn::script::editor {

// Folders the path properties show.
struct EditorFolders {
    std::string data;      // HOMEPATH: the user data folder
    std::string program;   // MODPATH: the program's folder
};

class EditorScriptBuiltins : public EditorBuiltins {
public:
    EditorScriptBuiltins(AppContext& context, ScriptWindow& window, EditorFolders folders);
    ~EditorScriptBuiltins() override;

    bool call(int number, ScriptMachine& machine) override;
    bool readProperty(int property, ScriptMachine& machine) override;
    bool writeProperty(int property, ScriptMachine& machine, uint32_t value) override;
    void repaint() override;

    // --- for the groups of built-ins ------------------------------------------------------
    AppContext& context;
    ScriptWindow& window;
    EditorFolders folders;
    ScriptMenus menus;
    // The active view, with the line handles following its document; null when none.
    view::EditView* view();
    Line* lineOfHandle(int32_t handle);  // null for 0, unknown and stale handles
    int32_t handleOf(Line* line);
    // A script text (code page) in the active document's memory form, and back.
    std::string toDocument(std::string_view text, int codePage);
    std::string fromDocument(std::string_view text, int codePage);
    // Runs a command through the router; false when there is no router.
    bool runCommand(commands::CommandId id);
    // The built-ins that process pending messages afterwards.
    void processMessages() { window.processPendingMessages(); }

private:
    CodePageConverter& converter(int codePage);
    using Conversion = size_t (CodePageConverter::*)(std::string_view, std::string&);
    std::string convert(std::string_view text, int codePage, Conversion how);

    LineHandles handles_;
    std::unique_ptr<CodePageConverter> converter_;
};

// The active view's editor for one built-in: the caret and selection taken
// from the view, given back (and painted unless silent) when it ends.
class EditorInStep {
public:
    EditorInStep(EditorScriptBuiltins& builtins, ScriptMachine& machine);
    ~EditorInStep();
    EditorInStep(const EditorInStep&) = delete;
    EditorInStep& operator=(const EditorInStep&) = delete;
    editing::Editor* operator->() const { return editor_; }
    editing::Editor& operator*() const { return *editor_; }
    explicit operator bool() const { return editor_ != nullptr; }

private:
    EditorScriptBuiltins& builtins_;
    ScriptMachine& machine_;
    editing::Editor* editor_;
};

// Repaints after a change the view made itself, or sets refresh pending in silent mode.
void viewChanged(EditorScriptBuiltins& b, ScriptMachine& m);

using EditorBuiltinFn = void (*)(EditorScriptBuiltins&, ScriptMachine&);
struct EditorBuiltinImpl {
    int number;
    EditorBuiltinFn run;
};

// Each group lists its built-ins.
std::span<const EditorBuiltinImpl> viewBuiltins();
std::span<const EditorBuiltinImpl> lineBuiltins();
std::span<const EditorBuiltinImpl> commandBuiltins();
std::span<const EditorBuiltinImpl> frameBuiltins();

// Properties (editor_properties.cpp): false when the number is not one of the editor's.
bool readEditorProperty(EditorScriptBuiltins& b, ScriptMachine& m, int property);
bool writeEditorProperty(EditorScriptBuiltins& b, ScriptMachine& m, int property, uint32_t value);
// Every property the editor answers, and the setting keys its mirrors name
// that the settings table does not know (none, when the tables agree).
std::vector<std::string> editorPropertyNames();
std::vector<std::string> unknownMirroredKeys();

}  // namespace tirn::script::editor
