// A window for the editor's script built-ins without Qt: one real document
// with its view and editor, a command router whose frame runs editing and view
// commands on them, and records of what the built-ins asked of the window.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/string_table.h"
#include "core/commands/command_router.h"
#include "core/editing/editing_state.h"
#include "core/editing/view_sync.h"
#include "core/frame/app_context.h"
#include "core/platform/code_page.h"
#include "core/script/compiler.h"
#include "core/script/editor/editor_builtins.h"
#include "core/script/machine.h"
#include "tests/support/fake_host.h"

namespace tirn::script::editor::testing {

// Stands in for the window the editor built-ins talk to: it holds one document with its view and
// editor, passes router commands through Frame and View into runCommand, and records in public
// fields what the built-ins asked for, for tests to read after a run.
class FakeScriptWindow : public ScriptWindow {
public:
    FakeScriptWindow(AppContext& context, tirn::Host& host)
        : context_(context), frame_(*this), router_(context.commands, host) {
        // Frame commands from the router land in frame_, whose View hands view commands back to
        // runCommand on this window.
        router_.setFrame(&frame_);
    }

    // Opens a document of these lines (UTF-8 text); `utf8` keeps it in UTF-8
    // memory, else in the code page.
    void open(const std::vector<std::string>& lines, int codePage, bool utf8) {
        // An earlier document is dropped first, its editor and view before the document they were
        // built on.
        close();
        env.settings = DocumentSettings::defaults(codePage);
        doc = std::make_unique<Document>(env);
        doc->initialise();
        // Set before any line is added, so the raw UTF-8 bytes appended below are in the
        // document's own form; otherwise each line is converted to code page bytes first.
        if (utf8) doc->characterCode = CharacterCode::Utf8;
        CodePageConverter conv(codePage);
        for (const std::string& l : lines) {
            std::string bytes;
            if (utf8) bytes = l;
            else conv.fromUtf8(l, bytes);
            doc->lines().appendText(bytes);
        }
        view = std::make_unique<view::EditView>(*doc, view::ViewOptions::defaults(codePage == 932), codePage == 932);
        view->resize(view->metrics().textLeft() + 8 * 84, 21 * 16);
        editor = std::make_unique<editing::Editor>(*doc);
    }
    void close() {
        editor.reset();
        view.reset();
        doc.reset();
    }
    // The text as UTF-8, lines joined with "\n".
    std::string text() const {
        // Needs an open document. Lines are joined only between each other, so a last empty line
        // leaves a trailing newline, as in "c\nb\nA\n" after the sort.
        std::string out;
        CodePageConverter conv(doc->settings().ansiCodePage);
        for (const Line* l = doc->lines().first(); l; l = l->next()) {
            if (l != doc->lines().first()) out += '\n';
            // UTF-8 memory is copied as is; other lines are converted from the document's
            // ansiCodePage.
            if (doc->memoryForm() == MemoryForm::Utf8) out.append(l->content());
            else conv.toUtf8(l->content(), out);
        }
        return out;
    }

    // Filled by editorInStep and handed back by editorDone, so the two are called as a pair around
    // each editing step.
    editing::EditSelection given;  // the selection handed to the editor

    // --- ScriptWindow -------------------------------------------------------------------------
    view::EditView* activeView() override { return view.get(); }
    // Returns null with no document; otherwise moves the view's selection into the editor and
    // keeps it in given for editorDone.
    editing::Editor* editorInStep() override {
        if (!editor) return nullptr;
        given = editing::takeFromView(*editor, *view, false);
        return editor.get();
    }
    // Must follow an editorInStep that returned an editor, since editor and view are used without
    // a check; quiet steps add no repaint.
    void editorDone(bool quiet) override {
        editing::giveToView(*editor, *view, given);
        if (!quiet) ++repaints;
    }
    void repaintView() override { ++repaints; }
    void viewOptionsChanged() override { ++optionChanges; }
    bool activateNextWindowOfDocument() override { return false; }
    void showCaret(bool shown) override { caretShown = shown; }
    std::vector<Document*> documents() override {
        return doc ? std::vector<Document*>{doc.get()} : std::vector<Document*>{};
    }
    commands::CommandRouter* router() override { return &router_; }
    void processPendingMessages() override { ++messagesProcessed; }
    // Indexed by the Bar value, which must stay below the six entries of bars.
    bool barShown(Bar bar) override { return bars[int(bar)]; }
    void showBar(Bar bar, bool shown) override { bars[int(bar)] = shown; }
    int tileMode() override { return tile; }
    void setTileMode(int mode) override { tile = mode; }
    bool markListShown() override { return false; }
    void focusMarkList() override {}
    void setStatusText(const std::string& utf8) override { status = utf8; }
    uint32_t viewId() override { return view ? 7 : 0; }
    uint32_t mainWindowId() override { return 3; }
    // Only records the path and reports success; the bad-input test expects this list to stay
    // empty.
    bool openFile(const std::string& path, int) override {
        opened.push_back(path);
        return true;
    }
    // Records each prompt and gives inputAnswer when a test has set it, otherwise no answer; the
    // initial text is ignored.
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&,
                                        const std::string& initial) override {
        prompts.push_back(prompt);
        if (inputAnswer) return *inputAnswer;
        (void)initial;
        return std::nullopt;
    }
    std::optional<std::string> fileDialog(const std::string&, bool) override { return std::nullopt; }
    // Records only the top-level rows, since the submenu lookup is never called, and answers
    // menuChoice, which is -1 unless a test sets it.
    int popupMenu(const std::vector<MenuRow>& rows, const std::function<const std::vector<MenuRow>*(int)>&,
                  bool) override {
        shownMenus.push_back(rows);
        return menuChoice;
    }
    // Only virtual key 16 reads as held, which the send-keys test sees as IsKeyPressed(16) giving
    // 1.
    bool keyDown(int virtualKey) override { return virtualKey == 16; }
    void playKeys(const std::vector<KeyStroke>& keys, bool) override { played.push_back(keys); }
    uint32_t activateWindow(const std::string&, const std::string&) override { return 0; }
    void inputMethodControl(int mode) override { imeModes.push_back(mode); }
    bool lastKeyWasMouse() override { return false; }

    // --- the frame and its one view -------------------------------------------------------------
    // Frame commands are recorded; view commands run on the document.
    struct View : commands::CommandTarget {
        explicit View(FakeScriptWindow& w) : window(w) {}
        bool executeCommand(commands::CommandId id) override { return window.runCommand(id); }
        FakeScriptWindow& window;
    };
    struct Frame : commands::FrameTarget {
        explicit Frame(FakeScriptWindow& w) : window(w), view(w) {}
        // With no document the router is given no active view.
        commands::CommandTarget* activeView() override { return window.doc ? &view : nullptr; }
        bool executeCommand(commands::CommandId id) override {
            window.frameRan.push_back(id);
            // Frame commands are only recorded; AppExit alone reports that it was handled.
            return id == commands::CommandId::AppExit;
        }
        FakeScriptWindow& window;
        View view;
    };
    bool runCommand(commands::CommandId id) {
        // Every id is recorded, even when no document is open and false is returned.
        ran.push_back(id);
        if (!doc) return false;
        if (id == commands::CommandId::SearchFwd) {
            // No search runs: the request the built-in left in the shared find state is copied for
            // the test to inspect.
            searched = context_.find.pendingFind;
            return true;
        }
        if (editing::Editor::isEditCommand(id)) {
            // Edit commands run on the editor between editorInStep and editorDone, which counts
            // one repaint; all other commands go to the view.
            editorInStep();
            editor->runCommand(id);
            editorDone(false);
            return true;
        }
        return view->runCommand(id);
    }

    DocumentEnvironment env;
    std::unique_ptr<Document> doc;
    std::unique_ptr<view::EditView> view;
    std::unique_ptr<editing::Editor> editor;
    int repaints = 0, optionChanges = 0, messagesProcessed = 0, tile = 0, menuChoice = -1;
    bool caretShown = true;
    bool bars[6] = {true, true, true, true, true, true};
    std::string status;
    std::vector<std::string> opened, prompts;
    std::optional<std::string> inputAnswer;
    std::vector<std::vector<MenuRow>> shownMenus;
    std::vector<std::vector<KeyStroke>> played;
    std::vector<int> imeModes;
    std::vector<commands::CommandId> ran, frameRan;
    std::optional<search::FindRequest> searched;

private:
    AppContext& context_;
    Frame frame_;
    commands::CommandRouter router_;
};

// Runs script sources against the fake window; what the script showed with
// MsgBox is collected, joined with "|".
struct EditorScriptTest : ::testing::Test {
    void SetUp() override {
        // English makes message texts match the expectations, and a fresh EditingShared keeps one
        // test's editing state out of the next.
        setCurrentLanguage(UiLanguage::English);
        editing::editingShared() = editing::EditingShared{};
    }
    void TearDown() override { builtins.reset(); }

    std::string run(const std::string& body, int codePage = 1252) {
        // The body runs inside Main, so a compile error's line number counts the added Main() line
        // first; include lookups always find nothing.
        CompileResult c = compileSource("/s/t.tns", "Main()\n" + body + "\nEnd\n",
                                        [](const std::string&) { return std::optional<std::string>(); });
        if (!c.ok()) return "compile error " + std::to_string(c.error->line) + ": " + c.error->text();
        // Built on the first run and kept for later runs in the same test, so whatever state the
        // built-ins keep carries from one script to the next.
        if (!builtins) builtins = std::make_unique<EditorScriptBuiltins>(context, window, EditorFolders{"/home/", "/opt/"});
        std::string why;
        auto m = ScriptMachine::create(std::move(c.image), {&host, &shared, builtins.get(), codePage}, &why);
        if (!m) return "bad image " + why;
        m->setInstructionBudget(50'000'000);
        const size_t before = host.shown.size();
        m->run();
        std::string joined;
        for (size_t i = before; i < host.shown.size(); ++i) {
            std::string t = host.shown[i].text;
            // Boxes with this caption get a leading "!" so they stand out in the joined text.
            if (host.shown[i].caption == "Tirn Script") t = "!" + t;
            joined += (joined.empty() ? "" : "|") + t;
        }
        // A stop message is appended as "stop: ...", which the bad-input test looks for.
        if (!m->lastMessage().empty()) joined += (joined.empty() ? "" : "|") + std::string("stop: ") + m->lastMessage();
        return joined;
    }

    AppContext context;
    tirn::testing::FakeHost host;
    ScriptShared shared;
    FakeScriptWindow window{context, host};
    std::unique_ptr<EditorScriptBuiltins> builtins;
};

}  // namespace tirn::script::editor::testing
