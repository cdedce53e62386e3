// The editor's private work folder for extracted archive members, program
// output and filter files: made with mkdtemp (mode 0700), emptied at exit.
#pragma once

#include <string>

namespace tirn::startup {

class WorkFolder {
public:
    WorkFolder() = default;
    ~WorkFolder() = default;
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    // Makes "tirn-XXXXXX" under `$TMPDIR` (or /tmp); a fixed name in a shared
    // folder could be taken over by another user. False when it cannot be made.
    bool create(const char* tmpdir = nullptr);
    // The folder, ending with "/"; empty before create().
    const std::string& path() const { return path_; }
    // "Tirn.$$$" inside it: captured program output and filter files.
    std::string temporaryFile() const { return path_.empty() ? std::string() : path_ + "Tirn.$$$"; }
    // Deletes everything in it and the folder itself (symbolic links are removed,
    // never followed).
    void remove();

private:
    std::string path_;
};

}  // namespace tirn::startup
