// The dispatch of the editor's built-ins by number, and what the groups share:
// the active view, line handles, text conversion and the editor in step.
#include "core/script/editor/editor_builtins.h"

#include <array>

#include "core/document/edit_buffer.h"
#include "core/platform/code_page.h"

namespace tirn::script::editor {

EditorScriptBuiltins::EditorScriptBuiltins(AppContext& ctx, ScriptWindow& win, EditorFolders dirs)
    : context(ctx), window(win), folders(std::move(dirs)) {}

EditorScriptBuiltins::~EditorScriptBuiltins() { handles_.release(window.documents()); }

bool EditorScriptBuiltins::call(int number, ScriptMachine& machine) {
    static const auto index = [] {
        std::array<EditorBuiltinFn, 1024> idx{};
        for (auto group : {viewBuiltins(), lineBuiltins(), commandBuiltins(), frameBuiltins()})
            for (const EditorBuiltinImpl& b : group) idx[size_t(b.number)] = b.run;
        return idx;
    }();
    if (number < 0 || number >= int(index.size()) || !index[size_t(number)]) return false;
    machine.setResult(0);   // a built-in that finds no view answers 0 or ""
    index[size_t(number)](*this, machine);
    return true;
}

bool EditorScriptBuiltins::readProperty(int property, ScriptMachine& machine) {
    return readEditorProperty(*this, machine, property);
}

bool EditorScriptBuiltins::writeProperty(int property, ScriptMachine& machine, uint32_t value) {
    return writeEditorProperty(*this, machine, property, value);
}

void EditorScriptBuiltins::repaint() { window.repaintView(); }

view::EditView* EditorScriptBuiltins::view() {
    view::EditView* v = window.activeView();
    Document* doc = v ? &v->document() : nullptr;
    if (!handles_.follows(doc)) handles_.follow(doc, window.documents());
    // Built-ins read other lines: what is being typed goes back to its line first.
    if (v && editBuffer().document() == &v->document()) editBuffer().commit();
    return v;
}

Line* EditorScriptBuiltins::lineOfHandle(int32_t handle) {
    view();   // handles of another document are stale
    return handles_.lineOf(handle);
}

int32_t EditorScriptBuiltins::handleOf(Line* line) { return handles_.handleOf(line); }

CodePageConverter& EditorScriptBuiltins::converter(int codePage) {
    // Kept between calls: a script may convert every line of a large file.
    if (!converter_ || converter_->codePage() != codePage) converter_ = std::make_unique<CodePageConverter>(codePage);
    return *converter_;
}

// Only a document held in UTF-8 needs the script's code-page text converted.
std::string EditorScriptBuiltins::convert(std::string_view text, int codePage, Conversion how) {
    view::EditView* v = window.activeView();
    if (!v || v->document().memoryForm() != MemoryForm::Utf8) return std::string(text);
    std::string out;
    (converter(codePage).*how)(text, out);
    return out;
}

std::string EditorScriptBuiltins::toDocument(std::string_view text, int codePage) {
    return convert(text, codePage, &CodePageConverter::toUtf8);
}

std::string EditorScriptBuiltins::fromDocument(std::string_view text, int codePage) {
    return convert(text, codePage, &CodePageConverter::fromUtf8);
}

bool EditorScriptBuiltins::runCommand(commands::CommandId id) {
    commands::CommandRouter* r = window.router();
    return r && r->executeById(id) == commands::ExecResult::Done;
}

EditorInStep::EditorInStep(EditorScriptBuiltins& builtins, ScriptMachine& machine)
    : builtins_(builtins), machine_(machine), editor_(builtins.view() ? builtins.window.editorInStep() : nullptr) {}

EditorInStep::~EditorInStep() {
    if (!editor_) return;
    const bool quiet = machine_.shared().silent > 0;
    builtins_.window.editorDone(quiet);
    if (quiet) machine_.refreshPending = true;
}

void viewChanged(EditorScriptBuiltins& b, ScriptMachine& m) {
    if (m.shared().silent > 0) m.refreshPending = true;
    else b.window.repaintView();
}

}  // namespace tirn::script::editor
