// Translation of recorded steps into byte code, and of byte code back into
// the source lines of a saved key macro.
#include "core/commands/key_macro_image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/script/opcodes.h"

namespace tirn::commands {
namespace {

using namespace tirn::script;

// Written into the image header as the stack size of the macro.
constexpr uint32_t kMacroStack = 1024;
constexpr size_t kMaxLiteral = 256;   // the compiler's longest string literal

// code_ begins with kHeaderSize zero bytes that finish fills in. data_ collects texts, each ending
// in a NUL, and PUSHS operands are offsets into data_.
class ImageWriter {
public:
    ImageWriter() : code_(kHeaderSize, 0) {}
    void op(uint8_t opcode) { code_.push_back(opcode); }
    // The opcode is followed by its 4-byte little-endian operand.
    void op(uint8_t opcode, uint32_t operand) {
        code_.push_back(opcode);
        const size_t at = code_.size();
        code_.resize(at + 4);
        writeLe32(&code_[at], operand);
    }
    void pushText(std::string_view text) {
        // The operand is data_'s size before the append, which is where this text begins.
        op(OpPushs, uint32_t(data_.size()));
        data_.insert(data_.end(), text.begin(), text.end());
        data_.push_back(0);
    }
    void pushArgument(const MacroArgument& a) {
        if (const auto* text = std::get_if<std::string>(&a)) pushText(*text);
        else op(OpPush, uint32_t(std::get<int32_t>(a)));
    }
    std::vector<uint8_t> finish() {
        op(OpStop);
        // The code length is padded with zeros to a multiple of 4, leaving 2 to 5 zero bytes after
        // OpStop. For example, 37 code bytes give (37 + 5) & ~3 = 40.
        const uint32_t codeEnd = uint32_t(code_.size() + 5) & ~3u;
        std::vector<uint8_t> image = std::move(code_);
        image.resize(codeEnd, 0);
        std::memcpy(image.data(), "Tirn", 5);
        std::memcpy(&image[kTitleOffset], kKeyMacroTitle.data(), kKeyMacroTitle.size());
        writeLe32(&image[kVersionOffset], uint32_t(kCompilerVersion));
        writeLe32(&image[kCodeEndOffset], codeEnd);
        writeLe32(&image[kDataSizeOffset], uint32_t(data_.size()));
        writeLe32(&image[kStackSizeOffset], kMacroStack);
        // The data follows codeEnd directly, so PUSHS offsets count from codeEnd, as textAt in
        // macroSource expects.
        image.insert(image.end(), data_.begin(), data_.end());
        return image;
    }

private:
    std::vector<uint8_t> code_, data_;
};

bool fits(const MacroArgumentRow& row, const MacroArguments& args) {
    if (args.size() != row.kinds.size()) return false;
    for (size_t i = 0; i < args.size(); ++i)
        if (std::holds_alternative<std::string>(args[i]) != (row.kinds[i] == char(MacroArgKind::Text))) return false;
    return true;
}

// One value the walk collected: a PUSH operand or a PUSHS text.
struct Pushed {
    bool isText = false;
    int32_t number = 0;
    std::string text;
};

std::string formatArgument(MacroArgKind kind, const Pushed& a) {
    if (a.isText) return scriptLiteral(a.text);
    const int32_t v = a.number;
    char buf[16];
    switch (kind) {
    case MacroArgKind::Hex: std::snprintf(buf, sizeof buf, "&H%x", unsigned(v)); return buf;
    case MacroArgKind::Truth: return v ? "True" : "False";
    default: return std::to_string(v);
    }
}

}  // namespace

std::vector<uint8_t> translateMacro(const std::vector<MacroStep>& steps, const CommandTable& table) {
    ImageWriter w;
    for (const MacroStep& step : steps) {
        const MacroArgumentRow* row = macroArgumentRow(step.id);
        if (row && fits(*row, step.args)) {
            // Values are pushed last to first, so Replace("a", "b", "c") pushes "c", "b", "a", and
            // macroSource reverses them again.
            for (size_t i = step.args.size(); i-- > 0;) w.pushArgument(step.args[i]);
            w.op(OpBuiltin, uint32_t(row->builtin));
        } else {
            // A step whose values do not fit its row, or that has no row, is written as Command
            // with the row's name. An id with no table row is dropped.
            const int at = table.findById(step.id);
            if (at < 0) continue;   // an id without a name cannot be played back
            w.pushText(table.row(size_t(at)).name);
            w.op(OpBuiltin, uint32_t(kMacroCommandRow.builtin));
        }
        // Each built-in's result is dropped, so the stack stays level from step to step.
        w.op(OpDrop);
    }
    return w.finish();
}

std::string imageTitle(const std::vector<uint8_t>& image) {
    // An image shorter than the header has no title. strnlen keeps a title without a terminating
    // NUL to kTitleMax bytes.
    if (image.size() < kHeaderSize) return {};
    const char* t = reinterpret_cast<const char*>(&image[kTitleOffset]);
    return std::string(t, strnlen(t, kTitleMax));
}

MacroSource macroSource(const std::vector<uint8_t>& image) {
    MacroSource out;
    out.text =
        "'--------------------------------------\n"
        "'  Tirn Key Macro                      \n"
        "'--------------------------------------\n"
        "Main()\n";
    // The walk stops at OpStop or at min(codeEnd, image size). An unknown opcode, a cut-off
    // operand, a bad text offset, an unknown built-in or a wrong value count marks the source
    // incomplete and ends the walk, but "End" is still appended.
    const uint32_t codeEnd = image.size() >= kHeaderSize ? readLe32(&image[kCodeEndOffset]) : 0;
    const uint32_t end = std::min<uint32_t>(codeEnd, uint32_t(image.size()));
    auto textAt = [&](uint32_t offset) -> std::optional<std::string> {
        // Texts must lie wholly inside the image with their NUL. The 64-bit sum keeps a huge
        // offset from wrapping past the check.
        if (uint64_t(codeEnd) + offset >= image.size()) return std::nullopt;
        const char* p = reinterpret_cast<const char*>(&image[codeEnd + offset]);
        const size_t n = strnlen(p, image.size() - codeEnd - offset);
        // n reaching the end of the image means no NUL was found, so the text is treated as
        // unreadable.
        if (codeEnd + offset + n >= image.size()) return std::nullopt;
        return std::string(p, n);
    };
    std::vector<Pushed> pushed;
    for (uint32_t ip = kHeaderSize; ip < end && out.complete;) {
        const uint8_t op = image[ip];
        if (op == OpStop) break;
        if (hasOperand(op) && ip + 5 > end) {
            out.complete = false;
            break;
        }
        const uint32_t operand = hasOperand(op) ? readLe32(&image[ip + 1]) : 0;
        ip += hasOperand(op) ? 5 : 1;
        switch (op) {
        case OpPush: pushed.push_back({false, int32_t(operand), {}}); break;
        case OpPushs:
            if (auto t = textAt(operand)) pushed.push_back({true, 0, std::move(*t)});
            else out.complete = false;
            break;
        case OpDrop: break;
        case OpBuiltin: {
            const MacroArgumentRow* row = macroRowByBuiltin(int(operand));
            // Every value pushed since the last built-in must belong to this call.
            if (!row || pushed.size() != row->kinds.size()) {
                out.complete = false;
                break;
            }
            std::string line = "\t" + std::string(row->name) + "(";
            for (size_t i = 0; i < pushed.size(); ++i)   // the first argument was pushed last
                line += (i ? ", " : "") + formatArgument(MacroArgKind(row->kinds[i]), pushed[pushed.size() - 1 - i]);
            out.text += line + ")\n";
            pushed.clear();
            break;
        }
        default: out.complete = false; break;
        }
    }
    out.text += "End\n";
    return out;
}

// Runs of printable bytes are quoted. Control bytes and double quotes become Chr(n), and the
// pieces are joined with " + ": "a<tab>b" gives "a" + Chr(9) + "b". Runs are split every
// kMaxLiteral characters, and empty text gives "".
std::string scriptLiteral(std::string_view text) {
    std::string out, run;
    bool quotedRun = false;
    auto flush = [&] {
        if (!quotedRun) return;
        out += (out.empty() ? "\"" : " + \"") + run + "\"";
        run.clear();
        quotedRun = false;
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || c == '"') {
            flush();
            out += (out.empty() ? "" : " + ") + std::string("Chr(") + std::to_string(byte) + ")";
            continue;
        }
        if (run.size() == kMaxLiteral) flush();
        run += c;
        quotedRun = true;
    }
    flush();
    return out.empty() ? "\"\"" : out;
}

}  // namespace tirn::commands
