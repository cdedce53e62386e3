// The history file: seven fixed blocks of lines (search, run and folder
// histories, recent folders, the per-file history, replacement texts).
#include "core/app/userdata/history_file.h"

#include <functional>

#include "core/app/userdata/line_reader.h"

namespace tirn::userdata {
namespace {

// Line byte limit handed to LineReader::next, which keeps at most limit - 1 bytes of a line (255
// here); formatHistoryFile writes only lines shorter than this, so whatever it writes reads back
// uncut.
constexpr size_t kLimit = 256;
// The per-file history block allows longer record lines: up to 1023 bytes are kept.
constexpr size_t kFileBlockLimit = 1024;

// The fixed blocks, in file order.
enum class Block { Find, Run, Reserved, GrepFolders, RecentFolders, Files, Replace };
// Each block always takes exactly `lines` lines, filled or empty, so the reader finds the next
// block by counting lines; `limit` is that block's line byte limit.
struct BlockShape {
    Block block;
    size_t lines;
    size_t limit;
};
// Both parseHistoryFile and formatHistoryFile walk this array in order, so its order and line
// counts are the file layout.
constexpr BlockShape kBlocks[] = {
    {Block::Find, 32, kLimit},          {Block::Run, 32, kLimit},
    {Block::Reserved, 32, kLimit},      {Block::GrepFolders, 32, kLimit},
    {Block::RecentFolders, 32, kLimit}, {Block::Files, kFileHistoryMax, kFileBlockLimit},
    {Block::Replace, 32, kLimit},
};

// Splits at the first TAB only, so further TABs stay in the options: "foo\tiw" gives text "foo"
// and options "iw", while "foo" with no TAB gets `missingOptions`.
TextWithOptions readTextWithOptions(std::string_view line, const std::string& missingOptions) {
    Fields f = splitTabs(line, 2);
    return {std::string(f[0]), f.count >= 2 ? std::string(f[1]) : missingOptions};
}

void readLine(HistoryData& h, Block block, std::string_view line, const HistoryDefaults& d,
              std::vector<std::string>& folders) {
    // Empty lines are block padding and carry no entry.
    if (line.empty()) return;
    switch (block) {
    case Block::Find:
    case Block::Run: {
        auto& list = block == Block::Find ? h.findPatterns : h.runCommands;
        // Find patterns stored without options take the configured default; run commands get empty
        // options.
        TextWithOptions e = readTextWithOptions(line, block == Block::Find ? d.findOption : std::string());
        if (!e.text.empty() && list.size() < kDialogHistoryMax) list.push_back(std::move(e));
        break;
    }
    case Block::Reserved: break;
    case Block::GrepFolders:
        if (fitsField(line)) h.grepFolders.emplace_back(line);
        break;
    case Block::RecentFolders:
        // Only folders the writer can give back count; otherwise a list of
        // unwritable ones would hide the user data folder default.
        if (fitsField(line) && (line.back() == '/' || line.size() + 1 < kLimit)) folders.emplace_back(line);
        break;
    case Block::Files:
        // Records parseHistoryEntry rejects are dropped.
        if (auto r = parseHistoryEntry(line, d.autoFormatColumn)) h.files.append(std::move(*r));
        break;
    case Block::Replace:
        if (fitsField(line)) h.replaceTexts.emplace_back(line);
        break;
    }
}

// The lines one block writes, before padding to its length.
std::vector<std::string> blockLines(const HistoryData& h, Block block) {
    // Empty values and values with a TAB or line end are left out here; the byte limit is checked
    // by formatHistoryFile, which knows the block's shape. The Reserved block yields no lines.
    std::vector<std::string> out;
    auto withOptions = [&](const std::vector<TextWithOptions>& list) {
        for (const auto& e : list)
            if (fitsField(e.text) && fitsField(e.options) && !e.text.empty()) out.push_back(e.text + '\t' + e.options);
    };
    auto plain = [&](const std::vector<std::string>& list) {
        for (const auto& e : list)
            if (fitsField(e) && !e.empty()) out.push_back(e);
    };
    switch (block) {
    case Block::Find: withOptions(h.findPatterns); break;
    case Block::Run: withOptions(h.runCommands); break;
    case Block::Reserved: break;
    case Block::GrepFolders: plain(h.grepFolders); break;
    case Block::RecentFolders: plain(h.recentFolders.entries()); break;
    case Block::Files:
        // Only the path is checked to fit a field before the record is formatted.
        for (const auto& r : h.files.records())
            if (fitsField(r.path) && !r.path.empty()) out.push_back(formatHistoryEntry(r));
        break;
    case Block::Replace: plain(h.replaceTexts); break;
    }
    return out;
}

}  // namespace

// A short file stops its block early; every later call to next also returns nothing, so all
// remaining blocks stay empty.
HistoryData parseHistoryFile(std::string_view bytes, const HistoryDefaults& d) {
    HistoryData h;
    LineReader r(bytes);
    std::vector<std::string> folders;
    for (const BlockShape& shape : kBlocks)
        for (size_t i = 0; i < shape.lines; ++i) {
            auto line = r.next(shape.limit);
            if (!line) break;
            readLine(h, shape.block, *line, d, folders);
        }
    // Grep folders and replacement texts are not capped while reading, so they are cut to
    // kDialogHistoryMax here.
    if (h.grepFolders.size() > kDialogHistoryMax) h.grepFolders.resize(kDialogHistoryMax);
    if (h.replaceTexts.size() > kDialogHistoryMax) h.replaceTexts.resize(kDialogHistoryMax);
    // With no usable recent folder the user data folder is used, provided it is set.
    if (folders.empty() && !d.userDataFolder.empty()) folders.push_back(d.userDataFolder);
    // assign pushes from the last entry to the first, so the file's head-first order holds,
    // duplicates collapse, '/' is appended and the list is cut to kRecentFoldersKept.
    h.recentFolders.assign(std::move(folders));
    return h;
}

std::string formatHistoryFile(const HistoryData& h) {
    std::string out;
    for (const BlockShape& shape : kBlocks) {
        const std::vector<std::string> lines = blockLines(h, shape.block);
        // Entries the reader could not take back are left out, not blanked,
        // so the ones after them keep their order in a second round trip.
        size_t written = 0;
        for (const auto& line : lines)
            if (line.size() < shape.limit && written < shape.lines) {
                out += line;
                out += '\n';
                ++written;
            }
        // Empty lines pad each block to its full count, keeping the next block at its place.
        out.append(shape.lines - written, '\n');
    }
    return out;
}

}  // namespace tirn::userdata
