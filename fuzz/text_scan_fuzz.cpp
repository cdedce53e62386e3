// Fuzzes detection against opening: for any bytes and any reading switches,
// scanText must decide exactly what readText decides.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/document/line_list.h"
#include "core/document/text_reader.h"
#include "core/platform/file_source.h"
#include "read_knobs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tirn;
    const fuzzing::ReadInput in = fuzzing::readInput(data, size);
    const ReadOptions& opt = in.options;
    const std::string_view bytes = in.bytes;
    LineList lines;
    // Each call gets its own source over the same bytes, so neither starts where the other
    // stopped.
    MemorySource readSource(bytes), scanSource(bytes);
    ReadOutcome read = readText(readSource, opt, lines);
    ReadOutcome scan = scanText(scanSource, opt);
    // scanText builds no lines, so its lineCount is compared with the list readText filled; every
    // flag and count must agree as well.
    bool same = read.ok == scan.ok && read.characterCode == scan.characterCode && read.hadBom == scan.hadBom &&
                read.crlfLines == scan.crlfLines && read.lfLines == scan.lfLines && read.crLines == scan.crLines &&
                read.cutLines == scan.cutLines && read.lostCharacters == scan.lostCharacters &&
                scan.lineCount == lines.lineCount();
    if (!same) std::abort();
    lines.freeAll();
    return 0;
}
