// Helpers of the settings tests: a private temporary folder and whole-file
// reads and writes.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tirn::testing {

// A folder that lasts as long as the object; every path a test uses comes from file().
class TempFolder {
public:
    TempFolder() {
        std::string t = (std::filesystem::temp_directory_path() / "tirn-settings-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in t's own buffer and creates the folder; when it fails
        // path_ stays empty and file("x") gives "/x".
        path_ = ::mkdtemp(t.data()) ? t : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form of remove_all does not throw, so a destructor never throws, even
        // when path_ is empty.
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, which is how the tests check that
    // nothing was written.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeWhole(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace tirn::testing
