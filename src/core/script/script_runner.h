// Runs scripts for the editor: script files and key macros on machines of
// their own, nested RUN, the resident list with its events, the resident-script
// menu and the add-in slots. It is every machine's editor built-ins: it keeps
// RUN and residency for itself and hands every other number to the editor's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/script/machine.h"
#include "core/script/prepare_script.h"
#include "core/script/resident_list.h"
#include "core/script/script_shared.h"

namespace tirn {
class Host;
}

namespace tirn::script {

// Event codes a resident script sees in TIRNSTATE.
enum ScriptEvent : int {
    kEventStart = 0,
    kEventBeforeOpen = 1,
    kEventAfterRead = 2,
    kEventNewDocument = 3,
    kEventBeforeSave = 4,
    kEventAfterSave = 5,
    kEventClosing = 6,
    kEventMainClosing = 7,
    kEventKey = 8,
    kEventCharacter = 9,
    kEventSplitLine = 10,
    kEventTick = 11,
    kEventFocus = 12,
    kEventMenuPick = 13,
    kEventMenuBuild = 14,
};

// The parameter cells an event hands to resident scripts and reads back.
struct EventParameters {
    int32_t a = 0, b = 0;
    std::string strA;
};

constexpr int kMaxRunDepth = 10;

class ScriptRunner final : public EditorBuiltins {
public:
    ScriptRunner(Host& host, ScriptShared& shared, ScriptFolders folders, int codePage);
    ~ScriptRunner() override;
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // The editor's own built-ins and properties; null leaves them "not available here".
    void setEditorBuiltins(EditorBuiltins* inner) { inner_ = inner; }
    EditorBuiltins* editorBuiltins() const { return inner_; }
    void setFolders(ScriptFolders folders) { folders_ = std::move(folders); }
    const ScriptFolders& folders() const { return folders_; }

    bool running() const { return shared_.running; }
    ScriptShared& shared() { return shared_; }
    const ResidentList& residents() const { return residents_; }

    // Prepares a script file and runs it with event code 0; a machine that is
    // not resident afterwards is discarded. Nothing runs while a script runs.
    std::optional<RunEnd> runScriptFile(const std::string& name);
    // A key macro: run on a machine of its own that can never stay resident.
    std::optional<RunEnd> runKeyMacro(std::vector<uint8_t> image);

    // Every resident machine in turn with this event; parameters go in and
    // come back as the scripts left them. Nothing happens while a script runs.
    EventParameters notifyResidentScripts(int event, EventParameters in = {});
    bool hasResidents() const { return !residents_.empty(); }

    // The add-in slots: the resident machine of the slot's script gets event
    // 13, else the file is run. A slot is checked while its machine is resident.
    std::optional<RunEnd> runAddin(const std::string& fileName);
    bool addinResident(const std::string& fileName) const;

    // TsrMenu: asks each resident machine for a caption (event 14); one offer
    // runs at once, several go to `choose` (the texts "&1: caption", ...;
    // -1 when nothing was chosen). The chosen machine gets event 13.
    using MenuChooser = std::function<int(const std::vector<std::string>& items)>;
    void tsrMenu(const MenuChooser& choose);

    // ---- EditorBuiltins: RUN here, the rest to the editor's ----
    bool call(int number, ScriptMachine& machine) override;
    bool readProperty(int property, ScriptMachine& machine) override;
    bool writeProperty(int property, ScriptMachine& machine, uint32_t value) override;
    void repaint() override;
    void residencyChanged(ScriptMachine& machine) override;

private:
    using Machine = std::shared_ptr<ScriptMachine>;
    Machine makeMachine(std::vector<uint8_t> image, const std::string& source, CodeMap codeMap = {});
    std::optional<RunEnd> runFile(const std::string& name);
    RunEnd runMachine(const Machine& machine, int event);
    void runNested(ScriptMachine& caller);

    Host& host_;
    ScriptShared& shared_;
    ScriptFolders folders_;
    int codePage_;
    EditorBuiltins* inner_ = nullptr;
    ResidentList residents_;
    std::vector<Machine> active_;   // the machines running now, outermost first
};

}  // namespace tirn::script
