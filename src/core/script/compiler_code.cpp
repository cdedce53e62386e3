// The compiler's code buffer: emits instructions, patches jumps once their
// target is known, places constants in the data segment and lays out the image.
#include <algorithm>

#include "core/script/compiler_internal.h"

namespace tirn::script::compiler {

void CodeBuffer::start(const std::string& path) {
    // The header is zeroed first; start fills in the magic, title and version, and finish fills in
    // the sizes.
    code_.assign(kHeaderSize, 0);
    static const char kMagic[] = "Tirn";
    // Five bytes are copied: the four letters and the literal's terminating zero.
    std::copy(kMagic, kMagic + 5, code_.begin());
    // The title is the name after the last '/', cut to kTitleMax bytes; unused title bytes stay
    // zero from the assign above.
    std::string title = path.substr(path.find_last_of('/') == std::string::npos
                                        ? 0 : path.find_last_of('/') + 1);
    if (title.size() > kTitleMax) title.resize(kTitleMax);
    std::copy(title.begin(), title.end(), code_.begin() + kTitleOffset);
    writeLe32(&code_[kVersionOffset], kCompilerVersion);
    // Until Main is compiled the first instruction stops the script.
    emit(OpStop, 0);
}

void CodeBuffer::setMainHere() {
    // The OpStop that start placed at kHeaderSize becomes a jump, and its operand is patched to
    // the current address, where Main's code begins.
    code_[kHeaderSize] = OpJmp;
    patchHere(kHeaderSize + 1);
}

std::vector<uint8_t> CodeBuffer::finish(int32_t stackSize) {
    // here() is read before the data is appended, so this is where the data segment begins in the
    // image.
    writeLe32(&code_[kCodeEndOffset], here());
    writeLe32(&code_[kDataSizeOffset], uint32_t(data_.size()));
    writeLe32(&code_[kStackSizeOffset], uint32_t(stackSize));
    code_.insert(code_.end(), data_.begin(), data_.end());
    return std::move(code_);
}

uint32_t CodeBuffer::emit(uint8_t op, int32_t operand) {
    code_.push_back(op);
    // The operand's position is taken after the opcode byte, so the returned site points at the
    // four operand bytes that patch rewrites.
    uint32_t at = here();
    code_.resize(code_.size() + 4);
    writeLe32(&code_[at], uint32_t(operand));
    return at;
}

void CodeBuffer::patch(uint32_t site, uint32_t value) { writeLe32(&code_[site], value); }

void CodeBuffer::patchHere(const JumpList& sites) {
    for (uint32_t site : sites) patchHere(site);
}

int32_t CodeBuffer::allocData(uint64_t bytes) {
    // Code and data share one limit because both end up in the same image.
    if (data_.size() + bytes + code_.size() > kMaxSegmentBytes) throw CompileFailure{kMsgIllegalValue, nullptr};
    int32_t off = int32_t(data_.size());
    data_.resize(data_.size() + bytes, 0);
    return off;
}

int32_t CodeBuffer::addText(const std::string& s) {
    // One extra byte holds the terminating zero; allocData already zeroed it, so only the
    // characters are copied.
    int32_t off = allocData(s.size() + 1);
    std::copy(s.begin(), s.end(), data_.begin() + off);
    return off;
}

void CodeBuffer::checkSize() const {
    if (code_.size() + data_.size() > kMaxSegmentBytes) throw CompileFailure{kMsgIllegalValue, nullptr};
}

}  // namespace tirn::script::compiler
