// Fuzzes the reader and detector with any bytes and any code choice, then
// writes the lines back in every code: nothing may crash or break a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/document/char_step.h"
#include "core/document/line_list.h"
#include "core/document/text_reader.h"
#include "core/document/text_writer.h"
#include "core/platform/file_source.h"
#include "read_knobs.h"

// The input's first byte sets the read options and the space conversion; the remaining bytes are
// the file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn;
    const fuzzing::ReadInput in = fuzzing::readInput(data, size);
    const ReadOptions& opt = in.options;
    const std::string_view bytes = in.bytes;
    LineList lines;
    MemorySource src(bytes);
    ReadOutcome read = readText(src, opt, lines);
    // Reading from memory must succeed on any bytes and leave at least one line, even for an empty
    // input.
    if (!read.ok || lines.empty()) std::abort();
    for (Line* l = lines.first(); l; l = l->next()) {
        std::string_view t = l->text();
        // Each line must hold at most kMaxLineBytes and end with exactly one '\n' and contain no
        // other; t.back() depends on a line's text never being empty.
        if (t.size() > kMaxLineBytes || t.back() != '\n' || t.substr(0, t.size() - 1).find('\n') != t.npos)
            std::abort();
    }
    static const CharacterCode kCodes[] = {CharacterCode::Ansi, CharacterCode::Euc, CharacterCode::Jis,
                                           CharacterCode::Unicode, CharacterCode::UnicodeBE, CharacterCode::Utf8};
    // The lines were read into this form, chosen from the detected code and the code page;
    // encoding and the character walk below both use it.
    MemoryForm form = memoryFormFor(read.characterCode, opt.ansiCodePage);
    for (CharacterCode code : kCodes) {
        EncodeOptions eo;
        eo.saveCode = code;
        eo.characterCode = read.characterCode;
        eo.form = form;
        eo.ansiCodePage = opt.ansiCodePage;
        // knobs % 3 gives one of the three space conversions, 0 to 2.
        eo.spaces = SpaceConversion(in.knobs % 3);
        TextEncoder enc(eo);
        std::string out;
        for (Line* l = lines.first(); l; l = l->next()) {
            // The last argument marks the final line; out collects every line but is never
            // checked, so only a crash or a broken line counts.
            enc.encodeLine(l->content(), l->flags, l->next() == nullptr, out);
            // Steps from one character start to the next across the whole content; the walk ends
            // only while each step is positive, so a zero length shows up as a hang.
            for (size_t p = 0; p < l->content().size();) p += charLength(l->content(), p, form);
        }
    }
    return 0;
}
