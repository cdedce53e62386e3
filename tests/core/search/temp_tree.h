// A throw-away folder tree for the find-in-files and folder chooser tests.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace tirn::search::testing {

// Each instance makes its own folder under gtest's TempDir. mkdtemp fills in the XXXXXX in t's
// buffer in place. The destructor deletes the whole tree, including anything the test added.
struct TempTree {
    std::string root;   // ends in "/"
    TempTree() {
        std::string t = ::testing::TempDir() + "tirn-tree-XXXXXX";
        root = std::string(::mkdtemp(t.data())) + "/";
    }
    ~TempTree() { std::system(("rm -rf '" + root + "'").c_str()); }
    void file(const std::string& name, const std::string& bytes) const {
        // Binary mode writes the bytes exactly, with no line-end translation. The name is relative
        // to root, and its folder must already exist.
        std::ofstream(root + name, std::ios::binary) << bytes;
    }
    void folder(const std::string& name) const { ::mkdir((root + name).c_str(), 0755); }
    void link(const std::string& target, const std::string& name) const {
        // The target is stored as given, so a relative target resolves from the link's own folder.
        [[maybe_unused]] int r = ::symlink(target.c_str(), (root + name).c_str());
    }
};

}  // namespace tirn::search::testing
