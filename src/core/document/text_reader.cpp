// The reader: BOM and forced codes, byte and UTF-16 line splitting, EUC/JIS
// detection with the re-read rule, and UTF-8 detection over the whole file.
#include "core/document/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "core/platform/character_code.h"
#include "core/document/char_step.h"
#include "core/document/japanese_codes.h"
#include "core/document/line_scan.h"
#include "core/document/unicode_codes.h"

namespace tirn {

namespace {

// Enough look-ahead for the longest line and its line end in either width.
constexpr size_t kWindow = 2 * kMaxLineBytes + 16;

std::optional<CharacterCode> forcedCode(CodeChoice choice) {
    switch (choice) {
    case CodeChoice::Unicode: return CharacterCode::Unicode;
    case CodeChoice::UnicodeBE: return CharacterCode::UnicodeBE;
    case CodeChoice::Utf8: return CharacterCode::Utf8;
    default: return std::nullopt;
    }
}

// Where to cut a line that has no line end within the limit, so that no
// character of any byte code is split: after the last byte below 0x80, or, in a
// run of high bytes, after a whole number of pairs and triples.
size_t cutPoint(const char* p, size_t limit) {
    size_t i = limit;
    while (i > 0 && static_cast<unsigned char>(p[i - 1]) >= 0x80) --i;
    size_t run = limit - i;
    if (run <= 6 && i > 0) return i;
    return i + (run / 6) * 6;
}

struct Split {
    std::string_view content;
    uint8_t bits = 0;
    size_t consumed = 0;
    bool last = false;      // end of the data
    bool cut = false;
    bool jisShift = false;  // the content holds ESC, SO or SI
};

// One line of the byte path. The line ends at the first "\r" or "\n" within the
// limit; the same pass notes whether the line holds a JIS shift byte.
Split splitBytes(const char* p, size_t n, bool atEnd) {
    Split s;
    if (n == 0) {
        s.last = true;
        return s;
    }
    const size_t limit = std::min(n, kMaxLineText + 1);  // a line end may follow 65,534 bytes
    size_t i = 0;
    size_t firstShift = limit;
    for (;;) {
        i += findLineBreakOrShift(p + i, limit - i);
        if (i == limit) break;
        char c = p[i];
        if (c == '\n' || c == '\r') break;
        if (c != 0x0B && c != 0x0C && firstShift == limit) firstShift = i;
        ++i;
    }
    if (i < limit && p[i] == '\r') {
        size_t rest = n - i;
        s.content = {p, i};
        if (rest >= 2 && p[i + 1] == '\n') s.bits = 24, s.consumed = i + 2;
        else if (rest >= 3 && p[i + 1] == '\r' && p[i + 2] == '\n') s.bits = 24, s.consumed = i + 3;
        else s.bits = 8, s.consumed = i + 1;
    } else if (i < limit) {
        s.content = {p, i};
        s.bits = 16;
        s.consumed = i + 1;
    } else {
        bool eofMark = atEnd && p[n - 1] == 0x1A;
        if (atEnd && n - eofMark <= kMaxLineText) {
            s.content = {p, n - eofMark};
            s.consumed = n;
            s.last = true;
        } else {
            size_t len = cutPoint(p, kMaxLineText);
            s.content = {p, len};
            s.consumed = len;
            s.cut = true;
        }
    }
    s.jisShift = firstShift < s.content.size();
    return s;
}

uint16_t unitAt(const char* p, bool bigEndian) {
    auto a = static_cast<unsigned char>(p[0]), b = static_cast<unsigned char>(p[1]);
    return bigEndian ? uint16_t(a << 8 | b) : uint16_t(b << 8 | a);
}

size_t utf8Bytes(char16_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

// Where the reader's lines go: into a line list (opening a file), or only
// counted (detection), so both make every decision in the same code.
class ListSink {
public:
    explicit ListSink(LineList& lines) : lines_(lines) {}
    bool add(std::string_view content, uint8_t flags) {
        Line* line = lines_.appendText(content);
        if (!line) return false;
        line->flags = flags;
        return true;
    }
    void clear() { lines_.freeAll(); }
    void formKnown(MemoryForm) {}
    size_t count() const { return lines_.lineCount(); }
    bool takesRaw() const { return false; }
    bool addRaw(std::string_view, bool) { return false; }

private:
    LineList& lines_;
};

class ConsumerSink {
public:
    explicit ConsumerSink(LineConsumer& consumer) : consumer_(consumer) {}
    bool add(std::string_view content, uint8_t) {
        ++count_;
        return consumer_.line(content);
    }
    void clear() {
        if (count_) consumer_.restart();
        count_ = 0;
    }
    void formKnown(MemoryForm form) { consumer_.formKnown(form); }
    size_t count() const { return count_; }
    bool takesRaw() const { return consumer_.takesRawLines(); }
    bool addRaw(std::string_view bytes, bool last) {
        ++count_;  // so that a read started again is told
        return consumer_.rawLines(bytes, last);
    }

private:
    LineConsumer& consumer_;
    size_t count_ = 0;
};

class CountSink {
public:
    bool add(std::string_view, uint8_t) {
        ++count_;
        return true;
    }
    void clear() { count_ = 0; }
    void formKnown(MemoryForm) {}
    size_t count() const { return count_; }
    bool takesRaw() const { return false; }
    bool addRaw(std::string_view, bool) { return false; }

private:
    size_t count_ = 0;
};

template <class Sink>
class Reader {
public:
    Reader(ByteSource& src, const ReadOptions& opt, Sink& lines) : src_(src), opt_(opt), lines_(lines) {}

    ReadOutcome run() {
        if (!src_.rewind() || !src_.fill(kWindow)) return fail();
        chooseReadingPath();
        if (out_.characterCode == CharacterCode::Unicode || out_.characterCode == CharacterCode::UnicodeBE) {
            if (!readUtf16()) return fail();
        } else {
            bool again = false;
            if (!readBytes(again)) return fail();
            if (again) {
                // An EUC guess proved wrong early: read it all again as the code
                // page. Or lines that could be either proved EUC: read it all
                // again converting them.
                lines_.clear();
                formTold_ = false;
                ReadOutcome keep = out_;
                out_ = ReadOutcome();
                out_.hadBom = keep.hadBom;
                out_.characterCode = CharacterCode::Ansi;
                if (!eucSure_) eucOn_ = false;
                jisOn_ = false;
                eucLines_ = 0;
                anyUtf8Line_ = false;
                allValidUtf8_ = true;
                if (!src_.rewind() || !src_.fill(kWindow)) return fail();
                src_.consume(bomLength_);
                bool unused = false;
                if (!readBytes(unused)) return fail();
            }
            if (out_.characterCode == CharacterCode::Ansi && utf8On_ && anyUtf8Line_ && allValidUtf8_)
                out_.characterCode = CharacterCode::Utf8;
        }
        out_.ok = true;
        out_.lineCount = lines_.count();
        return out_;
    }

private:
    ReadOutcome fail() {
        lines_.clear();
        out_.ok = false;
        return out_;
    }

    void chooseReadingPath() {
        eucOn_ = opt_.eucRead;
        jisOn_ = opt_.jisRead;
        utf8On_ = opt_.utf8Read;
        switch (opt_.codeChoice) {
        case CodeChoice::Ansi: eucOn_ = jisOn_ = utf8On_ = false; break;
        case CodeChoice::Euc: eucOn_ = true, jisOn_ = utf8On_ = false; break;
        case CodeChoice::Jis: jisOn_ = true, eucOn_ = utf8On_ = false; break;
        default: break;
        }
        // EUC and JIS are held as Shift_JIS: without code page 932 there is no
        // form to hold them in, so they stay bytes of the code page.
        if (opt_.ansiCodePage != 932) eucOn_ = jisOn_ = false;
        const std::optional<CharacterCode> forced = forcedCode(opt_.codeChoice);
        out_.characterCode = forced.value_or(CharacterCode::Ansi);
        if (forced) eucOn_ = jisOn_ = utf8On_ = false;
        const auto* p = reinterpret_cast<const unsigned char*>(src_.data());
        size_t n = src_.available();
        std::optional<CharacterCode> bomCode;
        if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) bomCode = CharacterCode::Unicode, bomLength_ = 2;
        else if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) bomCode = CharacterCode::UnicodeBE, bomLength_ = 2;
        else if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) bomCode = CharacterCode::Utf8, bomLength_ = 3;
        if (bomCode) {
            out_.characterCode = *bomCode;
            out_.hadBom = true;
            eucOn_ = jisOn_ = utf8On_ = false;
            src_.consume(bomLength_);
        }
    }

    // The memory form of the lines is certain from here on: the sink may use it.
    void tellForm(MemoryForm form) {
        if (formTold_) return;
        formTold_ = true;
        lines_.formKnown(form);
    }
    MemoryForm codePageForm() const { return memoryFormFor(CharacterCode::Ansi, opt_.ansiCodePage); }

    bool append(std::string_view content, uint8_t bits, uint8_t extraFlags = 0) {
        if (!lines_.add(content, uint8_t(bits | extraFlags))) return false;
        countBits(bits);
        return true;
    }

    void countBits(uint8_t bits) {
        if (bits == 24) ++out_.crlfLines;
        else if (bits == 16) ++out_.lfLines;
        else if (bits == 8) ++out_.crLines;
    }

    // Converts one line as detection says and appends it. Sets `again` when the
    // whole file must be read afresh.
    bool convertAndAppend(std::string_view content, uint8_t bits, bool jisShift, bool& again) {
        if (eucOn_ && hasHighByte(content)) {
            scratch_.clear();
            bool lost = false;
            int r = eucToSjis(content, scratch_, &lost);
            if (r == 1 && eucLines_ == 0 && !eucSure_ && opt_.codeChoice != CodeChoice::Euc &&
                mayBeShiftJisKana(content)) {
                // Shift_JIS half-width katakana read as EUC too: such a line
                // proves nothing, and stays as it is until another line does.
                doubtfulLines_ = true;
                r = 0;
            } else if (r == 1 && doubtfulLines_ && !eucSure_) {
                eucSure_ = true;
                again = true;
                return true;
            }
            if (r == 1) {
                out_.characterCode = CharacterCode::Euc;
                tellForm(codePageForm());
                out_.lostCharacters |= lost;
                jisOn_ = false;
                ++eucLines_;
                return append(scratch_, bits);
            }
            if (r == -1 && eucLines_ < 2 && !eucSure_) {
                eucOn_ = false;
                if (out_.characterCode == CharacterCode::Euc) {
                    again = true;
                    return true;
                }
            }
            if (r == -1 && eucOn_) return append(content, bits, LineUnconverted);
        }
        if (jisOn_ && jisShift) {
            scratch_.clear();
            int r = jisToSjis(content, scratch_);
            if (r == 1) {
                out_.characterCode = CharacterCode::Jis;
                tellForm(codePageForm());
                eucOn_ = false;
                ++jisLines_;
                return append(scratch_, bits);
            }
            if (r == -1 && jisLines_ == 0) jisOn_ = false;
            if (r == -1 && jisOn_) return append(content, bits, LineUnconverted);
        }
        if (utf8On_ && out_.characterCode == CharacterCode::Ansi) {
            if (allValidUtf8_) allValidUtf8_ = isValidUtf8(content);
            if (!allValidUtf8_) tellForm(codePageForm());
            if (!anyUtf8Line_ && allValidUtf8_) anyUtf8Line_ = utf8LineTest(content);
        }
        return append(content, bits);
    }

    bool readBytes(bool& again) {
        const bool detecting = out_.characterCode != CharacterCode::Utf8;
        // Only UTF-8 detection decides the form at the end of the file.
        if (!utf8On_ || !detecting) tellForm(memoryFormFor(out_.characterCode, opt_.ansiCodePage));
        for (;;) {
            if (!src_.fill(kWindow)) return false;
            const char* p = src_.data();
            const size_t n = src_.available();
            const bool atEnd = src_.atEnd();
            // Split lines while a whole window (the longest line and its end) is
            // still ahead, or the data ends: as if the window were refilled
            // before each line, without the calls.
            size_t pos = 0;
            if (lines_.takesRaw()) {
                bool last = false;
                if (!handOverAsIs(p, n, atEnd, pos, last)) return false;
                if (last) {
                    src_.consume(pos);
                    return true;
                }
            }
            while (atEnd || n - pos >= kWindow) {
                Split s = splitBytes(p + pos, n - pos, atEnd);
                out_.cutLines |= s.cut;
                bool ok = detecting ? convertAndAppend(s.content, s.bits, s.jisShift, again)
                                    : append(s.content, s.bits);
                if (!ok) return false;
                if (again) return true;
                pos += s.consumed;
                if (s.last) {
                    src_.consume(pos);
                    return true;
                }
            }
            src_.consume(pos);
        }
    }

    // The whole lines at the start of p[0..n) that hold no byte the line by
    // line path would change, split or decide anything by, handed to a sink
    // that takes them as they are: `taken` bytes, `last` when they reach the
    // end of the data. False when the sink ends the read.
    bool handOverAsIs(const char* p, size_t n, bool atEnd, size_t& taken, bool& last) {
        taken = 0;
        size_t end = n;
        last = atEnd && n > 0 && p[n - 1] != 0x1A;  // an end-of-file mark is dropped line by line
        if (!last) {
            const void* lf = memrchr(p, '\n', n);
            if (!lf) return true;
            end = size_t(static_cast<const char*>(lf) - p) + 1;
        }
        const std::string_view bytes(p, end);
        if (!mayHandOver(bytes)) {
            last = false;
            return true;
        }
        taken = end;
        return lines_.addRaw(bytes, last);
    }

    // Whether the line by line path would give these lines exactly as they
    // are; notes what UTF-8 detection learns from them (which tells the form
    // before they go out when they are not UTF-8).
    bool mayHandOver(std::string_view bytes) {
        const bool detecting = out_.characterCode != CharacterCode::Utf8;
        if (detecting && out_.characterCode != CharacterCode::Ansi) return false;  // EUC or JIS lines are converted
        if (detecting && eucOn_ && hasHighByte(bytes)) return false;
        if (detecting && jisOn_ && holdsJisShift(bytes.data(), bytes.size())) return false;
        if (!linesWithin(bytes.data(), bytes.size(), kMaxLineText)) return false;
        if (!detecting || !utf8On_ || !allValidUtf8_) return true;
        if (!isValidUtf8(bytes)) {
            allValidUtf8_ = false;
            tellForm(codePageForm());
            return true;
        }
        if (!anyUtf8Line_ && hasHighByte(bytes)) {
            // Valid lines pass the UTF-8 line test when they hold a high byte,
            // unless a four-byte character comes before two three-byte ones.
            if (holdsFourByteLead(bytes.data(), bytes.size())) return false;
            anyUtf8Line_ = true;
        }
        return true;
    }

    bool readUtf16() {
        const bool be = out_.characterCode == CharacterCode::UnicodeBE;
        tellForm(MemoryForm::Utf8);
        for (;;) {
            if (!src_.fill(kWindow)) return false;
            const char* p = src_.data();
            size_t n = src_.available();
            size_t units = n / 2;
            if (units == 0) {
                // A stray odd byte at the end cannot be held: say so rather than drop it silently.
                if (n == 1) out_.lostCharacters = true;
                src_.consume(n);
                return append({}, 0);
            }
            size_t i = 0, bytes = 0;
            uint8_t bits = 0;
            size_t consumedUnits = 0;
            bool cut = false;
            for (;; ) {
                if (i == units) { consumedUnits = i; break; }  // end of data (the window holds it all)
                uint16_t u = unitAt(p + 2 * i, be);
                if (u == '\n') { bits = 16; consumedUnits = i + 1; break; }
                if (u == '\r') {
                    bool crlf = i + 1 < units && unitAt(p + 2 * i + 2, be) == '\n';
                    bits = crlf ? 24 : 8;
                    consumedUnits = i + (crlf ? 2 : 1);
                    break;
                }
                bool pair = u >= 0xD800 && u <= 0xDBFF && i + 1 < units &&
                            unitAt(p + 2 * i + 2, be) >= 0xDC00 && unitAt(p + 2 * i + 2, be) <= 0xDFFF;
                size_t add = pair ? 4 : utf8Bytes(u);
                if (bytes + add > kMaxLineText) { cut = true; consumedUnits = i; break; }
                bytes += add;
                i += pair ? 2 : 1;
            }
            units16_.resize(i);
            for (size_t k = 0; k < i; ++k) units16_[k] = char16_t(unitAt(p + 2 * k, be));
            scratch_.clear();
            utf16ToUtf8(units16_.data(), i, scratch_);
            out_.cutLines |= cut;
            bool last = bits == 0 && !cut;
            if (!append(scratch_, bits)) return false;
            src_.consume(consumedUnits * 2);
            if (last) {
                if (src_.available() == 1) out_.lostCharacters = true;
                return true;
            }
        }
    }

    ByteSource& src_;
    const ReadOptions& opt_;
    Sink& lines_;
    ReadOutcome out_;
    size_t bomLength_ = 0;
    bool eucOn_ = false, jisOn_ = false, utf8On_ = false;
    int eucLines_ = 0, jisLines_ = 0;
    bool formTold_ = false;
    bool doubtfulLines_ = false;   // lines that read as EUC and as Shift_JIS kana alike were kept as they are
    bool eucSure_ = false;         // a later line proved EUC: such lines are EUC
    bool anyUtf8Line_ = false, allValidUtf8_ = true;
    std::string scratch_;
    std::u16string units16_;
};

}  // namespace

ReturnCode ReadOutcome::returnCode() const {
    if (crlfLines) return ReturnCode::CRLF;
    if (lfLines && !crLines) return ReturnCode::LF;
    if (crLines && !lfLines) return ReturnCode::CR;
    return ReturnCode::Default;
}

ReadOutcome readText(ByteSource& source, const ReadOptions& options, LineList& lines) {
    ListSink sink(lines);
    return Reader<ListSink>(source, options, sink).run();
}

ReadOutcome readTextLines(ByteSource& source, const ReadOptions& options, LineConsumer& consumer) {
    ConsumerSink sink(consumer);
    return Reader<ConsumerSink>(source, options, sink).run();
}

ReadOutcome scanText(ByteSource& source, const ReadOptions& options) {
    CountSink sink;
    return Reader<CountSink>(source, options, sink).run();
}

namespace {
template <class Read>
ReadOutcome readFile(const std::string& path, Read read) {
    FileSource source;
    if (!source.open(path)) {
        ReadOutcome out;
        out.error = source.error();
        out.notRegular = source.notRegular();
        return out;
    }
    ReadOutcome out = read(source);
    // Not a read error, so the line heap ran out.
    if (!out.ok) out.error = source.error() ? source.error() : ENOMEM;
    return out;
}
}  // namespace

ReadOutcome readTextFile(const std::string& path, const ReadOptions& options, LineList& lines) {
    return readFile(path, [&](ByteSource& s) { return readText(s, options, lines); });
}

ReadOutcome readTextFileLines(const std::string& path, const ReadOptions& options, LineConsumer& consumer) {
    return readFile(path, [&](ByteSource& s) { return readTextLines(s, options, consumer); });
}

ReadOutcome scanTextFile(const std::string& path, const ReadOptions& options) {
    return readFile(path, [&](ByteSource& s) { return scanText(s, options); });
}

}  // namespace tirn
