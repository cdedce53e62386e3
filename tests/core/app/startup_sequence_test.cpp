// The start-up order: which of project, resumed work, workspace, recovery or a
// new document start-up opens, and what a second start does.
#include <gtest/gtest.h>

#include <set>

#include "core/app/startup/startup_sequence.h"
#include "core/app/startup/save_work.h"

namespace tirn::startup {
namespace {

// Turns a command id into the decimal number that Script::postCommand logs, so expected logs are
// built from the enum rather than from literal numbers.
std::string posted(commands::CommandId id) { return std::to_string(commands::commandNumber(id)); }

// Scripted StartupHost: fields set before runStartup decide what each host call returns, and every
// call appends a short tag to log so the whole order of calls is compared as one string.
struct Script : StartupHost {
    // The world the sequence sees.
    std::optional<RunningEditor> running;
    // Returned by handOver; true stands for a running editor that took the command line, false for
    // one that never answered.
    bool acknowledged = true;
    std::string currProj;
    // openProject succeeds only for paths in this set; the expected log for "/W p" shows "project
    // p.prf", so the sequence asks for the name with the extension added.
    std::set<std::string> projects;   // openable project files
    bool workspace = false;
    // Count returned by recoverAutoSaved; in the crash case a nonzero count takes the place of the
    // new document and adds a title refresh.
    int recoverable = 0;
    // Returned by createMainFrame; false makes runStartup report run as false.
    bool frame = true;
    // What it did.
    std::vector<std::string> log;

    std::optional<RunningEditor> findRunningEditor() override { return running; }
    // The comma operator logs the call first, then returns the scripted answer.
    bool handOver(const std::vector<std::string>&) override { return log.push_back("handOver"), acknowledged; }
    void loadSettings() override { log.push_back("load"); }
    bool createMainFrame(InstanceRole role) override {
        return log.push_back(role == InstanceRole::Independent ? "frame independent" : "frame"), frame;
    }
    bool openProject(const std::string& p) override { return log.push_back("project " + p), projects.count(p) != 0; }
    std::string takeCurrentProject() override {
        log.push_back("takeCurrProj");
        // exchange empties currProj, so the value is handed out once and a second take would
        // return "".
        return std::exchange(currProj, "");
    }
    bool restoreWorkspace() override { return log.push_back("workspace"), workspace; }
    int recoverAutoSaved() override { return log.push_back("recover"), recoverable; }
    // Counts every remaining argument as an opened document and adds it to docs, so documentCount
    // sees it; the log keeps only the count.
    int openFromCommandLine(const std::vector<std::string>& rest, const StartOptions&) override {
        log.push_back("open " + std::to_string(rest.size()));
        docs += static_cast<int>(rest.size());
        return static_cast<int>(rest.size());
    }
    // Source of documentCount. newDocument and openFromCommandLine raise it, and a test presets it
    // to stand for files a project has already opened.
    int docs = 0;
    int documentCount() override { return docs; }
    void newDocument() override { log.push_back("new"), ++docs; }
    void showMainWindow(MainWindowShow s) override {
        log.push_back(s == MainWindowShow::Hidden ? "show hidden" : s == MainWindowShow::AsPlacedByProject ? "show project" : "show");
    }
    void postCommand(commands::CommandId id) override { log.push_back("post " + std::to_string(commands::commandNumber(id))); }
    void refreshTitles() override { log.push_back("titles"); }
};

// Predicate passed as runStartup's third argument; it answers false for every string.
bool noFiles(const std::string&) { return false; }

// Joins the log with ", "; an empty log gives "".
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += (s.empty() ? "" : ", ") + e;
    return s;
}

// With no arguments, the expected logs show that the first source that yields something ends the
// chain. A taken project skips the workspace and recovery, a restored workspace skips recovery,
// and recovered copies skip the new document. A new document is made only when nothing else
// opened.
TEST(Startup, WhatAnEmptyCommandLineOpens) {
    struct Case {
        const char* name;
        void (*setup)(Script&);
        const char* expect;
    } cases[] = {
        {"nothing saved", [](Script&) {},
         "load, frame, takeCurrProj, workspace, recover, new, show"},
        {"Save Work & Exit left a project", [](Script& s) { s.currProj = "/d/w.prf", s.projects = {"/d/w.prf"}; },
         "load, frame, takeCurrProj, project /d/w.prf, show project"},
        {"workspace file", [](Script& s) { s.workspace = true; },
         "load, frame, takeCurrProj, workspace, show project"},
        {"crash recovery", [](Script& s) { s.recoverable = 2; },
         "load, frame, takeCurrProj, workspace, recover, show, titles"},
    };
    for (const auto& c : cases) {
        Script s;
        c.setup(s);
        StartupOutcome out = runStartup(s, {}, noFiles);
        EXPECT_TRUE(out.run) << c.name;
        EXPECT_EQ(joined(s.log), c.expect) << c.name;
    }
}

// The remaining "a.txt" accounts for "open 1". The posts of PrintPreview and Grep for /P and /G
// come after the window is shown. With a project named on the command line, takeCurrProj is never
// called.
TEST(Startup, FilesProjectsAndPostedCommands) {
    Script s;
    s.projects = {"p.prf"};
    runStartup(s, {"/W", "p", "/P", "/G", "a.txt"}, noFiles);
    EXPECT_EQ(joined(s.log), "load, frame, project p.prf, open 1, show project, post " +
                                 posted(commands::CommandId::PrintPreview) + ", post " +
                                 posted(commands::CommandId::Grep));

    // docs starts at 2, so although open reports 0 the log has no "new".
    Script onlyProject;   // the project's files are what is open: no extra new document
    onlyProject.projects = {"p.prf"};
    onlyProject.docs = 2;
    runStartup(onlyProject, {"/W", "p"}, noFiles);
    EXPECT_EQ(joined(onlyProject.log), "load, frame, project p.prf, open 0, show project");

    // Here takeCurrProj runs after the open step, and its empty result leads to a new document.
    Script none;   // only switches, nothing opened: a new document, CurrProj cleared
    none.currProj = "";
    runStartup(none, {"/V"}, noFiles);
    EXPECT_EQ(joined(none.log), "load, frame, open 0, takeCurrProj, new, show");
}

// An acknowledged hand-over ends start-up at once: run is false and nothing else is called.
TEST(Startup, SecondStartHandsOverOrBecomesTheEditor) {
    Script s;
    s.running = RunningEditor{true};
    StartupOutcome out = runStartup(s, {"a.txt"}, noFiles);
    EXPECT_FALSE(out.run);
    EXPECT_EQ(joined(s.log), "handOver");

    Script stale;   // the socket was left by a crashed editor: nobody acknowledges
    stale.running = RunningEditor{true};
    stale.acknowledged = false;
    out = runStartup(stale, {"a.txt"}, noFiles);
    EXPECT_TRUE(out.run);
    EXPECT_EQ(out.role, InstanceRole::Editor);
    EXPECT_EQ(joined(stale.log), "handOver, load, frame, open 1, show");

    // The log has no handOver, workspace or recover even with three recoverable copies waiting.
    Script independent;   // /M: its own editor, which never recovers another's work
    independent.running = RunningEditor{true};
    independent.recoverable = 3;
    out = runStartup(independent, {"/M"}, noFiles);
    EXPECT_EQ(out.role, InstanceRole::Independent);
    EXPECT_EQ(joined(independent.log), "load, frame independent, open 0, takeCurrProj, new, show");

    // A failed frame alone makes run false.
    Script noFrame;
    noFrame.frame = false;
    EXPECT_FALSE(runStartup(noFrame, {}, noFiles).run);
}

// Each generated name is inserted before the next call, so the repeated "Untitled1.txt" finds its
// first copy taken and gets "~2", while "Untitled12.txt" sharing the same first nine characters
// does not collide. The slash in "a/b" becomes an underscore.
TEST(SaveWork, UntitledTitlesSharingNineCharactersGetTheirOwnCopies) {
    std::set<std::string> taken;
    auto isTaken = [&](const std::string& n) { return taken.count(n) != 0; };
    for (const char* title : {"Untitled1.txt", "Untitled12.txt", "Untitled1.txt", "a/b"}) taken.insert(workCopyName(title, isTaken));
    EXPECT_EQ(taken, (std::set<std::string>{"WRK$Untitled1.txt", "WRK$Untitled12.txt", "WRK$Untitled1.txt~2", "WRK$a_b"}));
    struct Case {
        const char* file;
        const char* title;
        int number;
    } cases[] = {
        {"/cfg/WRK$Untitled12.txt", "Untitled12.txt", 12},
        {"WRK$Untitled1.txt~2", "Untitled1.txt", 1},
        {"WRK$Memo", "Memo", 0},
    };
    // titleFromWorkCopy strips any folder, the prefix and a "~n" suffix. The number is the digits
    // after "Untitled", and 0 for any other title.
    for (const auto& c : cases) {
        RestoredTitle r = titleFromWorkCopy(c.file);
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.untitledNumber, c.number);
    }
}

}  // namespace
}  // namespace tirn::startup
