// Built-ins that talk to the host or the application rather than to texts:
// message boxes, timing, silent mode, residency, dates, the environment, and
// the properties every machine shares.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <thread>

#include "core/app/string_table.h"
#include "core/script/builtin_table.h"
#include "core/script/builtins.h"
#include "core/script/machine.h"
#include "core/script/messages.h"
#include "core/script/text_codes.h"

namespace tirn::script {
namespace {

// Both texts are converted from the script's code page to UTF-8 for the host. An empty caption
// falls back to a fixed one. The style bits go to the host unchanged, and the result is whatever
// the host's box returns.
void fnMsgBox(ScriptMachine& m) {
    std::string text = m.popText(), caption = m.popText();
    int32_t style = m.popInt();
    if (caption.empty()) caption = "Tirn";
    m.setResult(m.host().messageBox(toUtf8(text, m.codePage()), toUtf8(caption, m.codePage()),
                                    unsigned(style)));
    m.host().processEvents();   // what the box covered is painted again before the script goes on
}

void fnBeep(ScriptMachine& m) { m.host().beep(); }

// The window goes on painting and taking input while the script waits, and
// Ctrl+Break ends the wait and the script.
void fnWait(ScriptMachine& m) {
    using Clock = std::chrono::steady_clock;
    const int32_t ms = m.popInt();
    // A negative wait counts as zero, but events are still processed and a break is still checked
    // once.
    const Clock::time_point until = Clock::now() + std::chrono::milliseconds(std::max(ms, 0));
    do {
        m.host().processEvents();
        if (m.host().breakRequested()) {
            m.breakSeen();
            return;
        }
        const auto left = until - Clock::now();
        if (left <= Clock::duration::zero()) return;
        // Sleeping at most 20 ms at a time keeps painting and Ctrl+Break handled during the wait.
        // WAIT 50 sleeps about 20, then 20, then 10 ms.
        std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(20)));
    } while (true);
}

void fnDoEvents(ScriptMachine& m) { m.host().processEvents(); }

void fnNothing(ScriptMachine&) {}
// The counter lives in the state all machines share, so SILENT in one script affects every
// machine. Nested SILENT and NOSILENT pairs balance out, and NOSILENT never takes the counter
// below zero.
void fnSilent(ScriptMachine& m) { ++m.shared().silent; }
void fnNoSilent(ScriptMachine& m) {
    if (m.shared().silent > 0) --m.shared().silent;
}

// A key macro cannot stay resident: it gets a warning box and nothing changes. Otherwise the flag
// is set and the editor, if there is one, is told. TERMINATE clears the flag and tells the editor
// the same way.
void fnStayResident(ScriptMachine& m) {
    if (m.keyMacro) {
        m.host().messageBox(str(kMsgKeyMacroResident), str(kMsgCaption), MbOk | MbIconExclamation);
        return;
    }
    m.resident = true;
    if (m.editor()) m.editor()->residencyChanged(m);
}
void fnTerminate(ScriptMachine& m) {
    m.resident = false;
    if (m.editor()) m.editor()->residencyChanged(m);
}

// Formats the time with strftime using the script's format, or the fallback when the format is
// empty. A result that does not fit in 1024 bytes comes back empty, since strftime then returns 0.
void formatTime(ScriptMachine& m, const char* fallback) {
    std::string format = m.popText();
    if (format.empty()) format = fallback;
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[1024];
    size_t n = std::strftime(buf, sizeof buf, format.c_str(), &local);
    m.setResultText(std::string_view(buf, n));
}
// The default date puts the year first on code page 932 and the month first on any other code
// page.
void fnDate(ScriptMachine& m) { formatTime(m, m.codePage() == 932 ? "%Y/%m/%d" : "%m/%d/%Y"); }
void fnTime(ScriptMachine& m) { formatTime(m, "%H:%M:%S"); }

void fnEnviron(ScriptMachine& m) {
    std::string name = m.popText();
    // An empty name or an unset variable gives an empty text.
    const char* v = name.empty() ? nullptr : std::getenv(name.c_str());
    m.setResultText(v ? v : "");
}

// Names a property kept in the shared state. Each row sets exactly one of the two member pointers
// and leaves the other null, which is how the readers below tell the two kinds apart.
struct SharedProperty {
    const char* name;
    int32_t ScriptShared::*intField;
    std::string ScriptShared::*textField;
};
int32_t ScriptShared::*const kNoInt = nullptr;
std::string ScriptShared::*const kNoText = nullptr;
const SharedProperty kShared[] = {
    {"TIRNSTATE", &ScriptShared::eventCode, kNoText},
    {"PARMA", &ScriptShared::parmA, kNoText},
    {"PARMB", &ScriptShared::parmB, kNoText},
    {"PARMSTRA", kNoInt, &ScriptShared::parmStrA},
    {"PARMSTRB", kNoInt, &ScriptShared::parmStrB},
};

// Turns the property number into its name through the property table, then matches it exactly
// against the five rows here. For example, 29 is TIRNSTATE and reaches eventCode. An out-of-range
// number gives null.
const SharedProperty* sharedProperty(int number) {
    auto props = propertyTable();
    if (number < 0 || size_t(number) >= props.size()) return nullptr;
    for (const auto& p : kShared)
        if (std::string_view(p.name) == props[size_t(number)].name) return &p;
    return nullptr;
}

// Builds the name used in messages: ".TIRNSTATE" for a known number, and ".200" for a number
// beyond the table.
std::string propertyName(int number) {
    auto props = propertyTable();
    return number >= 0 && size_t(number) < props.size() ? "." + std::string(props[size_t(number)].name)
                                                        : "." + std::to_string(number);
}

void notAvailable(ScriptMachine& m, const std::string& what) {
    std::string f(str(kMsgNotAvailableHere));
    size_t p = f.find("%s");
    if (p != std::string::npos) f.replace(p, 2, what);
    m.stop(f);
}

// Shared properties are answered here first. Any other property goes to the editor, and if there
// is no editor or it does not take the property, the run stops.
void fnReadProperty(ScriptMachine& m) {
    int32_t number = m.popInt();
    if (const SharedProperty* p = sharedProperty(number)) {
        if (p->intField) m.setResult(m.shared().*(p->intField));
        else m.setResultText(m.shared().*(p->textField));
        return;
    }
    if (m.editor() && m.editor()->readProperty(number, m)) return;
    notAvailable(m, propertyName(number));
}

void fnWriteProperty(ScriptMachine& m) {
    int32_t number = m.popInt();
    // The value is popped as a raw cell because its kind depends on the property. An integer
    // property takes it as is. A text property reads it as a text reference through readText, and
    // an unreadable reference stores an empty text.
    uint32_t value = m.popCell();
    // The result is 0 whichever path follows.
    m.setResult(0);
    if (const SharedProperty* p = sharedProperty(number)) {
        if (p->intField) {
            m.shared().*(p->intField) = int32_t(value);
        } else {
            std::string_view v;
            m.shared().*(p->textField) = m.readText(value, v) ? std::string(v) : std::string();
        }
        return;
    }
    if (m.editor() && m.editor()->writeProperty(number, m, value)) return;
    notAvailable(m, propertyName(number));
}

// 311 and 312 read and write properties, and 902 calls an external entry. None of these three
// numbers has a row in the built-in table.
constexpr BuiltinImpl kSystem[] = {
    {301, fnMsgBox}, {64, fnBeep}, {65, fnWait}, {68, fnDoEvents}, {905, fnNothing},
    {61, fnSilent}, {62, fnNoSilent}, {903, fnStayResident}, {904, fnTerminate},
    {8, fnDate}, {7, fnTime}, {14, fnEnviron}, {311, fnReadProperty}, {312, fnWriteProperty},
    {902, callExternal},
};

}  // namespace

std::span<const BuiltinImpl> systemBuiltins() { return kSystem; }

}  // namespace tirn::script
