// Fuzzes detection against opening: for any bytes and any reading switches,
// scanText must decide exactly what readText decides.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/document/line_list.h"
#include "core/document/text_reader.h"
#include "core/platform/file_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn;
    // The first byte picks the code choice and detection switches.
    uint8_t knobs = size ? data[0] : 0;
    std::string_view bytes(reinterpret_cast<const char*>(data) + (size ? 1 : 0), size ? size - 1 : 0);
    ReadOptions opt;
    opt.codeChoice = 1 + knobs % 7;
    opt.eucRead = knobs & 0x08;
    opt.jisRead = knobs & 0x10;
    opt.utf8Read = knobs & 0x20;
    opt.ansiCodePage = knobs & 0x40 ? 932 : 1252;
    LineList lines;
    MemorySource readSource(bytes), scanSource(bytes);
    ReadOutcome read = readText(readSource, opt, lines);
    ReadOutcome scan = scanText(scanSource, opt);
    bool same = read.ok == scan.ok && read.characterCode == scan.characterCode && read.hadBom == scan.hadBom &&
                read.crlfLines == scan.crlfLines && read.lfLines == scan.lfLines && read.crLines == scan.crLines &&
                read.cutLines == scan.cutLines && read.lostCharacters == scan.lostCharacters &&
                scan.lineCount == lines.lineCount();
    if (!same) std::abort();
    lines.freeAll();
    return 0;
}
