// The reader: BOM and forced codes, byte and UTF-16 line splitting, EUC/JIS
// detection with the re-read rule, and UTF-8 detection over the whole file.
#include "core/document/text_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/document/character_code.h"
#include "core/document/japanese_codes.h"
#include "core/document/unicode_codes.h"

namespace tirn {

namespace {

// Enough look-ahead for the longest line and its line end in either width.
constexpr size_t kWindow = 2 * kMaxLineBytes + 16;

int forcedCode(int choice) {
    switch (choice) {
    case ChoiceUnicode: return CodeUnicode;
    case ChoiceUnicodeBE: return CodeUnicodeBE;
    case ChoiceUtf8: return CodeUtf8;
    default: return -1;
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

bool hasJisShift(std::string_view s) {
    if (s.empty()) return false;
    return std::memchr(s.data(), 0x1B, s.size()) || std::memchr(s.data(), 0x0E, s.size()) ||
           std::memchr(s.data(), 0x0F, s.size());
}

bool hasHighByte(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return true;
    return false;
}

struct Split {
    std::string_view content;
    uint8_t bits = 0;
    size_t consumed = 0;
    bool last = false;   // end of the data
    bool cut = false;
};

// One line of the byte path.
Split splitBytes(const char* p, size_t n, bool atEnd) {
    Split s;
    if (n == 0) {
        s.last = true;
        return s;
    }
    size_t limit = std::min(n, kMaxLineText + 1);  // a line end may follow 65,534 bytes
    const char* lf = static_cast<const char*>(std::memchr(p, '\n', limit));
    size_t scan = lf ? size_t(lf - p) : limit;
    const char* cr = static_cast<const char*>(std::memchr(p, '\r', scan));
    if (cr) {
        size_t len = size_t(cr - p);
        size_t rest = n - len;
        s.content = {p, len};
        if (rest >= 2 && cr[1] == '\n') s.bits = 24, s.consumed = len + 2;
        else if (rest >= 3 && cr[1] == '\r' && cr[2] == '\n') s.bits = 24, s.consumed = len + 3;
        else s.bits = 8, s.consumed = len + 1;
        return s;
    }
    if (lf) {
        s.content = {p, size_t(lf - p)};
        s.bits = 16;
        s.consumed = s.content.size() + 1;
        return s;
    }
    bool eofMark = atEnd && p[n - 1] == 0x1A;
    if (atEnd && n - eofMark <= kMaxLineText) {
        s.content = {p, n - eofMark};
        s.consumed = n;
        s.last = true;
        return s;
    }
    size_t len = cutPoint(p, kMaxLineText);
    s.content = {p, len};
    s.consumed = len;
    s.cut = true;
    return s;
}

uint16_t unitAt(const char* p, bool bigEndian) {
    auto a = static_cast<unsigned char>(p[0]), b = static_cast<unsigned char>(p[1]);
    return bigEndian ? uint16_t(a << 8 | b) : uint16_t(b << 8 | a);
}

size_t utf8Bytes(char16_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

class Reader {
public:
    Reader(ByteSource& src, const ReadOptions& opt, LineList& lines) : src_(src), opt_(opt), lines_(lines) {}

    ReadOutcome run() {
        if (!src_.rewind() || !src_.fill(kWindow)) return fail();
        chooseReadingPath();
        if (out_.characterCode == CodeUnicode || out_.characterCode == CodeUnicodeBE) {
            if (!readUtf16()) return fail();
        } else {
            bool again = false;
            if (!readBytes(again)) return fail();
            if (again) {
                // An EUC guess proved wrong early: read it all again as the code page.
                lines_.freeAll();
                ReadOutcome keep = out_;
                out_ = ReadOutcome();
                out_.hadBom = keep.hadBom;
                out_.characterCode = CodeAnsi;
                eucOn_ = jisOn_ = false;
                anyUtf8Line_ = false;
                allValidUtf8_ = true;
                if (!src_.rewind() || !src_.fill(kWindow)) return fail();
                src_.consume(bomLength_);
                bool unused = false;
                if (!readBytes(unused)) return fail();
            }
            if (out_.characterCode == CodeAnsi && utf8On_ && anyUtf8Line_ && allValidUtf8_)
                out_.characterCode = CodeUtf8;
        }
        out_.ok = true;
        return out_;
    }

private:
    ReadOutcome fail() {
        lines_.freeAll();
        out_.ok = false;
        return out_;
    }

    void chooseReadingPath() {
        eucOn_ = opt_.eucRead;
        jisOn_ = opt_.jisRead;
        utf8On_ = opt_.utf8Read;
        switch (opt_.codeChoice) {
        case ChoiceAnsi: eucOn_ = jisOn_ = utf8On_ = false; break;
        case ChoiceEuc: eucOn_ = true, jisOn_ = utf8On_ = false; break;
        case ChoiceJis: jisOn_ = true, eucOn_ = utf8On_ = false; break;
        default: break;
        }
        // EUC and JIS are held as Shift_JIS: without code page 932 there is no
        // form to hold them in, so they stay bytes of the code page.
        if (opt_.ansiCodePage != 932) eucOn_ = jisOn_ = false;
        int forced = forcedCode(opt_.codeChoice);
        out_.characterCode = forced >= 0 ? forced : CodeAnsi;
        if (forced >= 0) eucOn_ = jisOn_ = utf8On_ = false;
        const auto* p = reinterpret_cast<const unsigned char*>(src_.data());
        size_t n = src_.available();
        int bomCode = -1;
        if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) bomCode = CodeUnicode, bomLength_ = 2;
        else if (n >= 2 && p[0] == 0xFE && p[1] == 0xFF) bomCode = CodeUnicodeBE, bomLength_ = 2;
        else if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) bomCode = CodeUtf8, bomLength_ = 3;
        if (bomCode >= 0) {
            out_.characterCode = bomCode;
            out_.hadBom = true;
            eucOn_ = jisOn_ = utf8On_ = false;
            src_.consume(bomLength_);
        }
    }

    bool append(std::string_view content, uint8_t bits, uint8_t extraFlags = 0) {
        Line* line = lines_.appendText(content);
        if (!line) return false;
        line->flags = uint8_t(bits | extraFlags);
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
    bool convertAndAppend(std::string_view content, uint8_t bits, bool& again) {
        if (eucOn_ && hasHighByte(content)) {
            scratch_.clear();
            bool lost = false;
            int r = eucToSjis(content, scratch_, &lost);
            if (r == 1) {
                out_.characterCode = CodeEuc;
                out_.lostCharacters |= lost;
                jisOn_ = false;
                ++eucLines_;
                return append(scratch_, bits);
            }
            if (r == -1 && eucLines_ < 2) {
                eucOn_ = false;
                if (out_.characterCode == CodeEuc) {
                    again = true;
                    return true;
                }
            }
            if (r == -1 && eucOn_) return append(content, bits, LineUnconverted);
        }
        if (jisOn_ && hasJisShift(content)) {
            scratch_.clear();
            int r = jisToSjis(content, scratch_);
            if (r == 1) {
                out_.characterCode = CodeJis;
                eucOn_ = false;
                ++jisLines_;
                return append(scratch_, bits);
            }
            if (r == -1 && jisLines_ == 0) jisOn_ = false;
            if (r == -1 && jisOn_) return append(content, bits, LineUnconverted);
        }
        if (utf8On_ && out_.characterCode == CodeAnsi) {
            if (allValidUtf8_) allValidUtf8_ = isValidUtf8(content);
            if (!anyUtf8Line_ && allValidUtf8_) anyUtf8Line_ = utf8LineTest(content);
        }
        return append(content, bits);
    }

    bool readBytes(bool& again) {
        bool detecting = out_.characterCode != CodeUtf8;
        for (;;) {
            if (!src_.fill(kWindow)) return false;
            Split s = splitBytes(src_.data(), src_.available(), src_.atEnd());
            out_.cutLines |= s.cut;
            bool ok = detecting ? convertAndAppend(s.content, s.bits, again) : append(s.content, s.bits);
            if (!ok) return false;
            if (again) return true;
            src_.consume(s.consumed);
            if (s.last) return true;
        }
    }

    bool readUtf16() {
        const bool be = out_.characterCode == CodeUnicodeBE;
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
    LineList& lines_;
    ReadOutcome out_;
    size_t bomLength_ = 0;
    bool eucOn_ = false, jisOn_ = false, utf8On_ = false;
    int eucLines_ = 0, jisLines_ = 0;
    bool anyUtf8Line_ = false, allValidUtf8_ = true;
    std::string scratch_;
    std::u16string units16_;
};

}  // namespace

int ReadOutcome::returnCode() const {
    if (crlfLines) return ReturnCRLF;
    if (lfLines && !crLines) return ReturnLF;
    if (crLines && !lfLines) return ReturnCR;
    return ReturnDefault;
}

ReadOutcome readText(ByteSource& source, const ReadOptions& options, LineList& lines) {
    return Reader(source, options, lines).run();
}

ReadOutcome readTextFile(const std::string& path, const ReadOptions& options, LineList& lines) {
    FileSource source;
    if (!source.open(path)) {
        ReadOutcome out;
        out.error = source.error();
        out.notRegular = source.notRegular();
        return out;
    }
    ReadOutcome out = readText(source, options, lines);
    // Not a read error, so the line heap ran out.
    if (!out.ok) out.error = source.error() ? source.error() : ENOMEM;
    return out;
}

}  // namespace tirn
