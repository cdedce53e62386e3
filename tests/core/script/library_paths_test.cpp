// The source file a script library slot opens for editing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/script/library_paths.h"

namespace tirn::script {
namespace {

namespace fs = std::filesystem;

TEST(LibraryPaths, NamesBecomeSourcesInTheUserFolderFirst) {
    const fs::path root = fs::temp_directory_path() / ("tirn_library_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "user");
    fs::create_directories(root / "prog");
    std::ofstream(root / "prog/tool.TNS") << "Main()\nEnd\n";
    std::ofstream(root / "prog/both.TNS") << "Main()\nEnd\n";
    std::ofstream(root / "user/both.TNS") << "Main()\nEnd\n";
    const ScriptFolders folders{(root / "user").string(), (root / "prog").string()};
    const std::string user = (root / "user").string() + "/", prog = (root / "prog").string() + "/";
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"", user + "Untitled.TNS"},        // an empty slot edits a new script
        {"new", user + "new.TNS"},          // in neither folder: where new scripts go
        {"tool", prog + "tool.TNS"},        // only in the program's folder
        {"TOOL.tnx", prog + "tool.TNS"},    // the compiled name means its source; any case
        {"both.tns", user + "both.TNS"},    // the user's copy wins
        {"/elsewhere/x.tns", "/elsewhere/x.tns"},
    };
    for (const auto& c : cases) EXPECT_EQ(librarySourcePath(c.name, folders), c.expected) << c.name;
    fs::remove_all(root);
}

}  // namespace
}  // namespace tirn::script
