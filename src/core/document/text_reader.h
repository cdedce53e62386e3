// Turning the bytes of a file into lines: byte-order marks, code detection,
// line splitting with return codes, cut lines, and conversion to the memory form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/document/char_step.h"
#include "core/document/line_list.h"
#include "core/platform/character_code.h"
#include "core/platform/file_source.h"

namespace tirn {

// Line flag kept on a line that could not be converted from the file's EUC or JIS
// code: it holds the file's bytes and is written back as they were.
inline constexpr uint8_t LineUnconverted = 0x20;

struct ReadOptions {
    CodeChoice codeChoice = CodeChoice::Default;  // Default detects; 2 ANSI, 3 EUC only, 4 JIS only; 5..7 force UTF-16 LE/BE, UTF-8
    bool eucRead = false;   // EUCRead
    bool jisRead = true;    // JISRead
    bool utf8Read = true;   // UTF8Read
    int ansiCodePage = 1252;
};

struct ReadOutcome {
    bool ok = false;
    int error = 0;                 // errno of a failed open or read
    bool notRegular = false;       // a FIFO, device or socket: refused
    CharacterCode characterCode = CharacterCode::Ansi;
    bool hadBom = false;
    size_t crlfLines = 0, lfLines = 0, crLines = 0;
    bool cutLines = false;         // a line was longer than the line limit and was split
    bool lostCharacters = false;   // the file holds characters the memory form cannot keep
    size_t lineCount = 0;          // lines read (or counted, by scanText)
    // The return code the counts decide.
    ReturnCode returnCode() const;
};

// Reads everything from `source` into `lines` (which must be empty).
ReadOutcome readText(ByteSource& source, const ReadOptions& options, LineList& lines);

// Opens and reads a file.
ReadOutcome readTextFile(const std::string& path, const ReadOptions& options, LineList& lines);

// Takes the lines of a read one by one, in order, as readText would put them
// in a list, so that a file can be searched without building a document (no
// line heap is involved: any thread may read this way).
class LineConsumer {
public:
    virtual ~LineConsumer() = default;
    // The next line's bytes, without its line end. False ends the read (which
    // then fails: the consumer knows why).
    virtual bool line(std::string_view content) = 0;
    // The read starts again from the first line (a guess of the code proved
    // wrong): every line given so far is to be forgotten.
    virtual void restart() = 0;
    // The memory form of the lines (given and to come) is certain from now on;
    // until it is, only the read's outcome tells it (UTF-8 detection decides
    // at the end). Told again after a restart.
    virtual void formKnown(MemoryForm form) = 0;

    // Whether the consumer also takes lines as the file's own bytes (rawLines).
    virtual bool takesRawLines() const { return false; }
    // Lines to come, as the file holds them, for a consumer that takes them:
    // `bytes` start at a line start and end just past a "\n", or with `last` at
    // the end of the data, the text after the last line end (perhaps empty)
    // being the text's last line. Their lines are exactly the bytes between
    // "\r", "\n", "\r\n" and "\r\r\n", none cut and none converted, in the memory
    // form told (or, while UTF-8 detection is open, to be told). The read's
    // line and return-code counts leave these lines out. False ends the read.
    virtual bool rawLines(std::string_view bytes, bool last) {
        (void)bytes;
        (void)last;
        return false;
    }
};

ReadOutcome readTextLines(ByteSource& source, const ReadOptions& options, LineConsumer& consumer);
ReadOutcome readTextFileLines(const std::string& path, const ReadOptions& options, LineConsumer& consumer);

// Decides everything readText would (code, mark, return codes, cut lines, line
// count), by the same code, but keeps no lines: one pass at the speed of the
// disk cache, for telling what a file is without opening it.
ReadOutcome scanText(ByteSource& source, const ReadOptions& options);
ReadOutcome scanTextFile(const std::string& path, const ReadOptions& options);

}  // namespace tirn
