// File built-ins: a per-machine table of open files (handle = index + 1),
// line and integer reads and writes, seeking, deleting, copying, listing.
#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/script/builtins.h"
#include "core/script/file_names.h"
#include "core/script/machine.h"

namespace tirn::script {
namespace {

// Cap on open handles per machine; FOPEN returns 0 once every slot holds an open file.
constexpr size_t kMaxOpenFiles = 256;
// The longest piece FGETS returns at once; a longer line comes back over several calls.
constexpr size_t kMaxLine = 4096;

// Handles start at 1, so 0 and negative numbers are never valid. A closed handle finds its slot
// null and also gives null.
FILE* fileOf(ScriptMachine& m, int32_t handle) {
    if (handle <= 0 || size_t(handle) > m.files.size()) return nullptr;
    return m.files[size_t(handle) - 1];
}

// The first argument comes off the stack first. Only a mode with 'w' and no 'r' writes: "w" opens
// "wb", while "rw", "r" and "a" all open "rb". A closed slot is reused before the list grows,
// which keeps handles small, and a result of 0 means failure.
void fnFopen(ScriptMachine& m) {
    std::string path = m.popText(), mode = m.popText();
    bool write = mode.find('w') != std::string::npos && mode.find('r') == std::string::npos;
    // Binary always: line ends are folded by FGETS itself.
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), write ? "wb" : "rb");
    if (!f) { m.setResult(0); return; }
    auto slot = std::find(m.files.begin(), m.files.end(), nullptr);
    if (slot == m.files.end()) {
        if (m.files.size() >= kMaxOpenFiles) { std::fclose(f); m.setResult(0); return; }
        m.files.push_back(f);
        m.setResult(int32_t(m.files.size()));
    } else {
        *slot = f;
        m.setResult(int32_t(slot - m.files.begin() + 1));
    }
}

// Clearing the slot lets FOPEN reuse it and makes later calls with this handle see null.
void fnFclose(ScriptMachine& m) {
    int32_t h = m.popInt();
    if (FILE* f = fileOf(m, h)) {
        std::fclose(f);
        m.files[size_t(h) - 1] = nullptr;
    }
}

void fnFgets(ScriptMachine& m) {
    FILE* f = fileOf(m, m.popInt());
    std::string line;
    if (f) {
        // Zero bytes are dropped (one would end the text early) but still count
        // toward the line limit, so an endless run of them cannot hold the call.
        int c;
        size_t taken = 0;
        // Reading stops at the byte limit, at end of file, or just after a newline, which stays in
        // the text.
        while (taken < kMaxLine && (c = std::fgetc(f)) != EOF) {
            ++taken;
            if (c == 0) continue;
            line.push_back(char(c));
            if (c == '\n') break;
        }
        // taken is larger than the text only when zero bytes were dropped, and only then is the
        // host asked whether a break was requested.
        if (taken > line.size() && m.host().breakRequested()) m.breakSeen();
        // A CR LF ending is folded to one LF, so "ab\r\n" becomes "ab\n". A CR without a following
        // LF stays.
        if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n') {
            line.pop_back();
            line.back() = '\n';
        }
    }
    m.setResultText(line);
}

void fnFputs(ScriptMachine& m) {
    FILE* f = fileOf(m, m.popInt());
    std::string text = m.popText();
    if (!f) { m.setResult(0); return; }
    // The result is the byte count, or 0 after a short write or for a bad handle. An empty text
    // also gives 0.
    size_t n = std::fwrite(text.data(), 1, text.size(), f);
    m.setResult(n == text.size() ? int32_t(n) : 0);
}

// Integer widths run from 1 to 4 bytes, so 0 becomes 1 and 7 becomes 4.
int32_t clampBytes(int32_t n) { return std::clamp(n, 1, 4); }

void fnFgetint(ScriptMachine& m) {
    FILE* f = fileOf(m, m.popInt());
    int32_t n = clampBytes(m.popInt());
    uint32_t v = 0;
    for (int32_t i = 0; f && i < n; ++i) {
        int c = std::fgetc(f);
        if (c == EOF) break;
        // Bytes are read least significant first: 34 12 with width 2 gives 0x1234. Reaching end of
        // file leaves the higher bytes zero.
        v |= uint32_t(c) << (8 * i);
    }
    m.setResult(int32_t(v));
}

void fnFputint(ScriptMachine& m) {
    FILE* f = fileOf(m, m.popInt());
    int32_t n = clampBytes(m.popInt());
    uint32_t v = uint32_t(m.popInt());
    int32_t written = 0;
    for (int32_t i = 0; f && i < n; ++i)
        if (std::fputc(int((v >> (8 * i)) & 0xFF), f) != EOF) ++written;
    m.setResult(written);
}

void fnFseek(ScriptMachine& m) {
    FILE* f = fileOf(m, m.popInt());
    int32_t offset = m.popInt();
    int32_t origin = m.popInt();
    if (!f) { m.setResult(-1); return; }
    // Origin 0 seeks from the start, 1 from the end, and any other value from the current place.
    // The result is the new position, or -1.
    int whence = origin == 0 ? SEEK_SET : origin == 1 ? SEEK_END : SEEK_CUR;
    if (std::fseek(f, offset, whence) != 0) { m.setResult(-1); return; }
    m.setResult(int32_t(std::ftell(f)));
}

void fnEof(ScriptMachine& m) {
    FILE* f = fileOf(m, m.popInt());
    if (!f) { m.setResult(1); return; }
    // Looking one byte ahead makes "While Not EOF(h)" stop before an empty read.
    int c = std::fgetc(f);
    if (c == EOF) { m.setResult(1); return; }
    std::ungetc(c, f);
    m.setResult(0);
}

void fnFkill(ScriptMachine& m) {
    std::string path = m.popText();
    m.setResult(!path.empty() && std::remove(path.c_str()) == 0 ? 1 : 0);
}

// The whole source is read into memory first. The result of fclose also counts toward success,
// since buffered bytes may only fail to reach the file when it is closed.
void fnFcopy(ScriptMachine& m) {
    std::string from = m.popText(), to = m.popText();
    auto bytes = readWholeFile(from);
    if (!bytes || to.empty()) { m.setResult(0); return; }
    FILE* f = std::fopen(to.c_str(), "wb");
    if (!f) { m.setResult(0); return; }
    bool ok = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
    ok = std::fclose(f) == 0 && ok;
    m.setResult(ok ? 1 : 0);
}

// A non-empty pattern starts a new listing and returns its first name. An empty pattern returns
// the next name from the last listing, or "" when none are left. Only regular files are listed,
// sorted by bytes, and FNM_PERIOD keeps names starting with a dot out of wildcard matches.
void fnDir(ScriptMachine& m) {
    std::string pattern = m.popText();
    if (!pattern.empty()) {
        m.dirMatches.clear();
        m.dirNext = 0;
        std::string folder = folderOf(pattern);
        std::string mask = leafOf(pattern);
        if (mask == "*.*") mask = "*";  // every name, with or without a dot
        if (DIR* d = ::opendir(folder.empty() ? "." : folder.c_str())) {
            while (dirent* e = ::readdir(d)) {
                std::string name = e->d_name;
                if (::fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD | FNM_PERIOD) != 0) continue;
                std::string full = folder.empty() ? name : folder + "/" + name;
                struct stat st;
                if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) m.dirMatches.push_back(name);
            }
            ::closedir(d);
        }
        std::sort(m.dirMatches.begin(), m.dirMatches.end());
    }
    if (m.dirNext < m.dirMatches.size()) m.setResultText(m.dirMatches[m.dirNext++]);
    else m.setResultText("");
}

// Maps each number to its implementation for the file group. Each number matches its row in the
// built-in table, so messages can name it.
constexpr BuiltinImpl kFiles[] = {
    {23, fnFopen}, {24, fnFclose}, {25, fnFgets}, {26, fnFputs}, {27, fnFgetint},
    {28, fnFputint}, {29, fnFseek}, {15, fnEof}, {32, fnFkill}, {33, fnFcopy}, {13, fnDir},
};

}  // namespace

std::span<const BuiltinImpl> fileBuiltins() { return kFiles; }

}  // namespace tirn::script
