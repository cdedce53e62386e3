// The folder walk of find in files: files handed to the searchers in the
// walk's order, their findings passed on in the same order.
#include "core/search/folder_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <utility>

#include "core/search/file_masks.h"
#include "core/search/grep_workers.h"

namespace tirn::search {
namespace {

struct DirId {
    dev_t dev;
    ino_t ino;
    bool operator==(const DirId& o) const { return dev == o.dev && ino == o.ino; }
};

class Walk {
public:
    Walk(const GrepRequest& r, LineMatcher& m, const GrepSink& s, const MatcherFactory& f)
        : request_(r), sink_(s), masks_(splitMasks(r.masks)), workers_(r.workers, f, m, r.read) {}

    GrepSummary run() {
        std::string start = request_.folder;
        if (start.empty() || start.back() != '/') start += '/';
        addOuterFolders(start);
        walkFolder(start, "");
        while (workers_.pending() > 0 && !stopped()) writeOldest();
        return summary_;
    }

private:
    bool stopped() {
        if (!summary_.stopped && sink_.stopRequested && sink_.stopRequested()) summary_.stopped = true;
        return summary_.stopped;
    }

    // The folders above the start folder: a link to one of them ("/" among
    // them) leads back into the tree and is never entered.
    void addOuterFolders(const std::string& start) {
        char* real = realpath(start.c_str(), nullptr);
        if (!real) return;
        std::string path = real;
        free(real);
        for (;;) {
            const size_t slash = path.find_last_of('/');
            if (slash == std::string::npos) break;
            path.resize(slash);
            struct stat st;
            if (stat(path.empty() ? "/" : path.c_str(), &st) == 0) ancestors_.push_back({st.st_dev, st.st_ino});
            if (path.empty()) break;
        }
    }

    // Hands a job on, once the queue ahead of the output has room for it.
    void add(FileJob job) {
        while (workers_.pending() >= workers_.capacity() && !stopped()) writeOldest();
        if (!summary_.stopped) workers_.add(std::move(job));
    }

    void note(const std::string& path, int error) {
        FileJob job;
        job.note = "(" + path + ": " + std::strerror(error) + ")\n";
        add(std::move(job));
    }

    // The oldest file's results, out to the sink.
    void writeOldest() {
        const FileJob& job = workers_.oldest();
        const bool isFile = job.note.empty();
        if (isFile && sink_.searching) sink_.searching(job.name);
        FileFindings findings;
        if (!workers_.takeOldest(findings, [this] { return stopped(); })) {
            summary_.stopped = true;
            return;
        }
        if (isFile) ++summary_.files;
        summary_.matches += findings.results.size();
        if (sink_.result)
            for (const std::string& line : findings.results) sink_.result(line);
        if (!findings.note.empty() && sink_.skipped) sink_.skipped(findings.note);
    }

    // Whether a folder entry is a folder or a regular file, following links;
    // the entry's type saves a stat where the file system gives it.
    static bool entryKind(const std::string& folder, const dirent* e, bool& isFolder, bool& isFile) {
        isFolder = e->d_type == DT_DIR;
        isFile = e->d_type == DT_REG;
        if (isFolder || isFile) return true;
        if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) return false;   // never a FIFO or device
        struct stat es;
        if (stat((folder + e->d_name).c_str(), &es) != 0) return false;   // a dangling link
        isFolder = S_ISDIR(es.st_mode);
        isFile = S_ISREG(es.st_mode);
        return true;
    }

    void walkFolder(const std::string& folder, const std::string& prefix) {
        struct stat st;
        if (stat(folder.c_str(), &st) != 0) {
            note(folder, errno);
            return;
        }
        // A folder already being walked (a link back up the tree) is not entered again.
        const DirId id{st.st_dev, st.st_ino};
        if (std::find(ancestors_.begin(), ancestors_.end(), id) != ancestors_.end()) return;
        DIR* d = opendir(folder.c_str());
        if (!d) {
            note(folder, errno);
            return;
        }
        ancestors_.push_back(id);
        std::vector<std::string> files, folders;
        while (dirent* e = readdir(d)) {
            if (e->d_name[0] == '.') continue;   // hidden, and "." and ".."
            bool isFolder = false, isFile = false;
            if (!entryKind(folder, e, isFolder, isFile)) continue;
            if (isFolder) folders.emplace_back(e->d_name);
            else if (isFile) files.emplace_back(e->d_name);
        }
        closedir(d);
        // The file system lists in no fixed order: bytewise order makes the output repeatable.
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        // Files of each mask in turn, every file once.
        std::vector<bool> done(files.size(), false);
        for (const std::string& mask : masks_) {
            for (size_t i = 0; i < files.size() && !stopped(); ++i) {
                if (done[i] || !maskMatches(mask, files[i])) continue;
                done[i] = true;
                addFile(folder + files[i], request_.fullPath ? folder + files[i] : prefix + files[i]);
            }
        }
        if (request_.subfolders) {
            for (const std::string& sub : folders) {
                if (stopped()) break;
                walkFolder(folder + sub + "/", prefix + sub + "/");
            }
        }
        ancestors_.pop_back();
    }

    void addFile(std::string path, std::string name) {
        FileJob job;
        // A file open in the editor is searched as it is there, unsaved text and all.
        if (sink_.openText) job.open = sink_.openText(path);
        job.path = std::move(path);
        job.name = std::move(name);
        add(std::move(job));
    }

    const GrepRequest& request_;
    const GrepSink& sink_;
    std::vector<std::string> masks_;
    GrepWorkers workers_;
    std::vector<DirId> ancestors_;
    GrepSummary summary_;
};

}  // namespace

GrepSummary runGrep(const GrepRequest& request, LineMatcher& matcher, const GrepSink& sink,
                    const MatcherFactory& makeMatcher) {
    return Walk(request, matcher, sink, makeMatcher).run();
}

}  // namespace tirn::search
