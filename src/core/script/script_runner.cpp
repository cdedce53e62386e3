// Script runs for the editor: machines made from files and key macros, RUN
// nested up to ten deep with the event cells saved around it, and resident
// machines run again on each event over a copy of the list.
#include "core/script/script_runner.h"

#include "core/app/string_table.h"
#include "core/host.h"
#include "core/script/file_names.h"
#include "core/script/messages.h"

namespace tirn::script {
namespace {

constexpr int kStrCannotLoadScript = 90105;  // "Cannot load %s"
constexpr int kBuiltinRun = 102;

// The shared cells a nested run may change and the outer run must get back.
struct SavedCells {
    explicit SavedCells(ScriptShared& s)
        : shared(s), eventCode(s.eventCode), parmA(s.parmA), parmB(s.parmB), parmStrA(s.parmStrA),
          parmStrB(s.parmStrB) {}
    ~SavedCells() {
        shared.eventCode = eventCode;
        shared.parmA = parmA;
        shared.parmB = parmB;
        shared.parmStrA = std::move(parmStrA);
        shared.parmStrB = std::move(parmStrB);
    }
    SavedCells(const SavedCells&) = delete;
    SavedCells& operator=(const SavedCells&) = delete;
    ScriptShared& shared;
    int eventCode;
    int32_t parmA, parmB;
    std::string parmStrA, parmStrB;
};

std::string addinTitle(const std::string& fileName) { return leafOf(replaceExtension(fileName, ".TNS")); }

}  // namespace

ScriptRunner::ScriptRunner(Host& host, ScriptShared& shared, ScriptFolders folders, int codePage)
    : host_(host), shared_(shared), folders_(std::move(folders)), codePage_(codePage) {}

ScriptRunner::~ScriptRunner() = default;

ScriptRunner::Machine ScriptRunner::makeMachine(std::vector<uint8_t> image, const std::string& source,
                                                CodeMap codeMap) {
    std::string why = "empty";
    std::unique_ptr<ScriptMachine> m;
    if (!image.empty()) m = ScriptMachine::create(std::move(image), {&host_, &shared_, this, codePage_}, &why);
    if (!m) {
        host_.messageBox(fillIn(str(kStrCannotLoadScript), {source + ": " + why}), str(kMsgCaption),
                         MbOk | MbIconExclamation);
        return nullptr;
    }
    m->setCodeMap(std::move(codeMap));
    return Machine(std::move(m));
}

RunEnd ScriptRunner::runMachine(const Machine& machine, int event) {
    active_.push_back(machine);   // keeps it alive even if the list lets go of it
    shared_.eventCode = event;
    const RunEnd end = machine->run();
    active_.pop_back();
    shared_.running = !active_.empty();   // a nested run ended: the outer one goes on
    // A run cut short (Ctrl+Break, an error) ends the residency: a script that
    // fails or loops on every key would otherwise take the editor with it.
    if (end != RunEnd::Finished && machine->resident) {
        machine->resident = false;
        residents_.remove(machine.get());
    }
    return end;
}

std::optional<RunEnd> ScriptRunner::runFile(const std::string& name) {
    PreparedScript prepared = prepareScriptFile(name, folders_, host_);
    if (prepared.error) return std::nullopt;   // reported by the compiler
    Machine machine = makeMachine(std::move(prepared.image), prepared.sourcePath.empty() ? name : prepared.sourcePath,
                                  std::move(prepared.codeMap));
    if (!machine) return std::nullopt;
    return runMachine(machine, kEventStart);
}

std::optional<RunEnd> ScriptRunner::runScriptFile(const std::string& name) {
    if (shared_.running) return std::nullopt;
    return runFile(name);
}

std::optional<RunEnd> ScriptRunner::runKeyMacro(std::vector<uint8_t> image) {
    if (shared_.running) return std::nullopt;
    Machine machine = makeMachine(std::move(image), "*KeyMacro*");
    if (!machine) return std::nullopt;
    machine->keyMacro = true;
    return runMachine(machine, kEventStart);
}

EventParameters ScriptRunner::notifyResidentScripts(int event, EventParameters in) {
    if (shared_.running || residents_.empty()) return in;
    shared_.parmA = in.a;
    shared_.parmB = in.b;
    shared_.parmStrA = std::move(in.strA);
    for (const Machine& m : residents_.snapshot()) {
        // An earlier script of this round may have ended this one's residency.
        if (!residents_.contains(m.get())) continue;
        runMachine(m, event);
    }
    return {shared_.parmA, shared_.parmB, shared_.parmStrA};
}

std::optional<RunEnd> ScriptRunner::runAddin(const std::string& fileName) {
    if (shared_.running) return std::nullopt;
    if (Machine m = residents_.find(addinTitle(fileName))) return runMachine(m, kEventMenuPick);
    return runFile(fileName);
}

bool ScriptRunner::addinResident(const std::string& fileName) const {
    return !fileName.empty() && residents_.find(addinTitle(fileName)) != nullptr;
}

void ScriptRunner::tsrMenu(const MenuChooser& choose) {
    if (shared_.running || residents_.empty()) return;
    const int eventBefore = shared_.eventCode;
    std::vector<Machine> offered;
    std::vector<std::string> items;
    for (const Machine& m : residents_.snapshot()) {
        if (!residents_.contains(m.get())) continue;
        shared_.parmStrA.clear();
        runMachine(m, kEventMenuBuild);
        if (shared_.parmStrA.empty() || !m->resident) continue;
        offered.push_back(m);
        items.push_back("&" + std::to_string(offered.size() % 10) + ": " + shared_.parmStrA);
    }
    int pick = offered.size() == 1 ? 0 : -1;
    if (offered.size() > 1 && choose) pick = choose(items);
    if (pick >= 0 && size_t(pick) < offered.size()) runMachine(offered[size_t(pick)], kEventMenuPick);
    shared_.eventCode = eventBefore;
}

// RUN: the inner script runs to its end before the outer one goes on; deeper
// than ten levels the call is ignored (a script that runs itself ends there).
void ScriptRunner::runNested(ScriptMachine& caller) {
    const std::string name = caller.popText();
    caller.setResult(0);
    if (name.empty() || shared_.runDepth >= kMaxRunDepth) return;
    SavedCells saved(shared_);
    ++shared_.runDepth;
    runFile(name);
    --shared_.runDepth;
    shared_.running = true;   // the caller is still running
}

bool ScriptRunner::call(int number, ScriptMachine& machine) {
    if (number == kBuiltinRun) {
        runNested(machine);
        return true;
    }
    return inner_ && inner_->call(number, machine);
}

bool ScriptRunner::readProperty(int property, ScriptMachine& machine) {
    return inner_ && inner_->readProperty(property, machine);
}

bool ScriptRunner::writeProperty(int property, ScriptMachine& machine, uint32_t value) {
    return inner_ && inner_->writeProperty(property, machine, value);
}

void ScriptRunner::repaint() {
    if (inner_) inner_->repaint();
}

void ScriptRunner::residencyChanged(ScriptMachine& machine) {
    if (!machine.resident) {
        residents_.remove(&machine);
        return;
    }
    for (const Machine& m : active_)
        if (m.get() == &machine) {
            residents_.stay(m);
            return;
        }
}

}  // namespace tirn::script
