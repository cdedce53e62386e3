// Typing: character messages, insert and overwrite, the input method's text,
// string insertion with its line-limit breaks, tabs, RepeatOne, WordPaste and TimeStamp.
#include <algorithm>
#include <cctype>
#include <ctime>

#include "core/document/line_scan.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/editing/editor_step.h"
#include "core/editing/text_helpers.h"
#include "core/platform/code_page.h"

namespace tirn::editing {

namespace {
// The most an input-method result may bring in one go.
constexpr size_t kMaxInputBytes = 16384;

bool isLeadByte(unsigned char b, MemoryForm form) { return form == MemoryForm::ShiftJis && isSjisLead(b); }

// Breaks inserted text so that no line passes the line limit: `head` bytes stand
// before it on the caret line and `tail` bytes after it.
std::string withLimitBreaks(std::string_view text, size_t head, size_t tail, MemoryForm form) {
    std::string out;
    out.reserve(text.size());
    size_t lineLen = head;
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '\n') {
            out += '\n';
            lineLen = 0;
            ++i;
            continue;
        }
        const size_t len = std::max<size_t>(1, charLength(text, i, form));
        if (lineLen + len > kMaxLineText) {
            out += '\n';
            lineLen = 0;
        }
        out.append(text.substr(i, len));
        lineLen += len;
        i += len;
    }
    if (lineLen + tail > kMaxLineText) {
        // The rest of the caret line must fit after the last piece: break it earlier.
        const size_t segment = out.rfind('\n') == std::string::npos ? 0 : out.rfind('\n') + 1;
        size_t cut = std::max(segment, out.size() - std::min(out.size(), kMaxLineText - tail));
        while (cut < out.size() && !isCharBoundary(std::string_view(out).substr(segment), cut - segment, form)) ++cut;
        out.insert(cut, 1, '\n');
    }
    return out;
}
}  // namespace

bool Editor::typeCharacter(int code, int repeat) {
    if (hooks_.slowScrollMs && hooks_.slowScrollMs() > 0) {
        // While slow scrolling, keys set its speed; any other key ends it and is dropped.
        if (auto ms = slowScrollInterval(code, hooks_.slowScrollMs())) {
            if (hooks_.setSlowScrollMs) hooks_.setSlowScrollMs(*ms);
        } else if (hooks_.stopSlowScroll) {
            hooks_.stopSlowScroll();
        }
        return true;
    }
    if (controlInput_) {
        controlInput_ = false;
        if (hooks_.controlPrompt) hooks_.controlPrompt(false);
        int c = code < 128 ? std::toupper(code) : code;
        if (c >= '@' && c <= 'Z') c -= 64;
        return insertCharacter(c, 1);
    }
    if (code < 32 || !writable()) return false;
    return insertCharacter(code, repeat);
}

bool Editor::insertCharacter(int code, int repeat) {
    EditingShared& shared = editingShared();
    if (!writable() || (code == 0x7F && !shared.pendingLead)) return false;
    if (caret_.line->length() >= kMaxLineBytes) {
        beep();
        return false;
    }
    int count = 0;
    for (int i = 0; i < std::max(1, repeat); ++i)
        if (!hooks_.characterEvent || hooks_.characterEvent(code)) ++count;
    if (count == 0) return false;

    auto byte = static_cast<unsigned char>(code & 0xFF);
    if (code > 255) shared.pendingLead = static_cast<unsigned char>(code >> 8);
    bool join = selection_.active && !selection_.box && deleteSelection();
    bool typed = false;
    for (int i = 0; i < count; ++i) {
        std::string character;
        int recorded = code;   // a macro types a double-byte character as one code
        if (shared.pendingLead) {
            recorded = shared.pendingLead << 8 | byte;
            character = {char(shared.pendingLead), char(byte)};
            shared.pendingLead = 0;
            if (ops_.form() == MemoryForm::Utf8) {
                // A double-byte code of the system code page, into a UTF-8 document.
                CodePageConverter conv(doc_.settings().ansiCodePage);
                std::string utf8;
                conv.toUtf8(character, utf8);
                character = utf8;
            }
        } else if (isLeadByte(byte, ops_.form())) {
            shared.pendingLead = byte;  // the trail byte comes with the next character
            continue;
        } else {
            character.assign(1, char(byte));
        }
        if (hooks_.recordCharacter) hooks_.recordCharacter(recorded);
        if (wrapBeforeTyping(character)) join = true;
        if (!typeOne(character, join)) {
            beep();
            break;
        }
        typed = true;
        join = true;  // the repetitions of one key message are one step
    }
    if (typed) rewrap();
    return typed;
}

std::string Editor::paddingToCaret() const {
    const std::string_view line = caretLine();
    if (pad_ <= 0 || !settings_.freeCursor || caret_.offset < line.size()) return {};
    const int tab = doc_.editing.tabWidth;
    int col = columnAt(line, line.size(), ops_.form(), tab);
    const int target = col + pad_;
    std::string fill;
    if (settings_.fillByTab && tab > 0) {
        for (int next; (next = col + (tab - col % tab)) <= target; col = next) fill += '\t';
    }
    fill.append(size_t(target - col), ' ');
    return fill;
}

bool Editor::overwriteSpan(std::string_view character, std::string& removed, std::string& spaces) const {
    const std::string_view rest = caretLine().substr(caret_.offset);
    if (rest.empty() || character == "\n") return false;
    const int need = character.size() > 1 ? 2 : 1;
    int cols = 0;
    size_t pos = 0;
    while (cols < need && pos < rest.size()) {
        const size_t len = std::max<size_t>(1, charLength(rest, pos, ops_.form()));
        cols += len > 1 ? 2 : 1;
        pos += len;
    }
    removed.assign(rest.substr(0, pos));
    // Half of a double-byte character left over becomes a space, so the text
    // to the right keeps its columns.
    spaces.assign(size_t(std::max(0, cols - need)), ' ');
    return true;
}

bool Editor::typeOne(std::string_view character, bool join) {
    std::string text(character);
    std::string head;
    if (character == "}" && settings_.cMode && doc_.typeLetter == 'C') {
        std::string indent;
        const std::string_view left = caretLine().substr(0, caret_.offset);
        const bool blankLeft = std::all_of(left.begin(), left.end(), [](char c) { return c == ' ' || c == '\t'; });
        if (blankLeft && braceIndent(indent)) {
            head.assign(left);
            text = indent + text;
        }
    }
    if (head.empty()) text = paddingToCaret() + text;

    std::string removed, spaces;
    const bool overwrite = !editingShared().insertMode && overwriteSpan(character, removed, spaces);
    // The whole insertion must fit, not only its first byte.
    const size_t newLength = caret_.line->length() - head.size() + text.size() + spaces.size() - removed.size();
    if (character != "\n" && newLength > kMaxLineBytes) return false;
    if (character == "\n" && text.size() - 1 + caret_.line->length() - head.size() > kMaxLineBytes) return false;

    if (!head.empty()) {
        // The closing brace lines up with its opening line: the blanks before it go first.
        moveTo({caret_.lineNo, 0});
        EditorStep step(doc_, caret_, join);
        std::string gone;
        if (!ops_.erase(caret_, head.size(), &gone)) return false;
        step.record(UndoDeleteBackward, gone);
        join = true;
    }
    EditorStep step(doc_, caret_, join);
    if (overwrite) {
        Cursor at = caret_;
        if (!ops_.erase(at, removed.size())) return false;
        std::string replacement = text + spaces;
        if (!ops_.insert(at, replacement)) return false;
        caret_.offset += text.size();
        caret_.line = at.line;
        history().recordOverwrite(removed, replacement);
    } else {
        if (!ops_.insert(caret_, text)) return false;
        step.record(UndoTyped, text);
    }
    pad_ = 0;
    return true;
}

bool Editor::inputText(std::string_view utf8) {
    if (!writable()) return false;
    utf8 = utf8.substr(0, kMaxInputBytes);
    if (ops_.form() == MemoryForm::Utf8) {
        if (!selection_.active) wrapBeforeTyping(utf8.substr(0, std::max<size_t>(1, charLength(utf8, 0, MemoryForm::Utf8))));
        const bool done = insertString(utf8);
        rewrap();
        return done;
    }
    CodePageConverter conv(doc_.settings().ansiCodePage);
    bool any = false;
    for (size_t i = 0; i < utf8.size();) {
        size_t len = std::max<size_t>(1, charLength(utf8, i, MemoryForm::Utf8));
        std::string bytes;
        if (conv.fromUtf8(utf8.substr(i, len), bytes) != 0 || bytes.empty() || bytes.size() > 2) {
            beep();  // the code page has no such character
        } else {
            const int code = bytes.size() == 2 ? (uint8_t(bytes[0]) << 8) | uint8_t(bytes[1]) : uint8_t(bytes[0]);
            if (code >= 32 || code == '\t') any |= insertCharacter(code, 1);
        }
        i += len;
    }
    return any;
}

bool Editor::insertString(std::string_view bytes, uint8_t extraFlags) {
    return insertStringJoined(bytes, extraFlags, false);
}

namespace {
// "\r\n" counts as one line end.
void dropCarriageReturnsBeforeLineEnds(std::string& text) {
    size_t w = text.find("\r\n");
    if (w == std::string::npos) return;
    for (size_t r = w; r < text.size(); ++r) {
        if (text[r] == '\r' && r + 1 < text.size() && text[r + 1] == '\n') continue;
        text[w++] = text[r];
    }
    text.resize(w);
}
}  // namespace

bool Editor::insertStringJoined(std::string_view bytes, uint8_t extraFlags, bool joinWithPrevious) {
    return insertOwnedString(std::string(bytes), extraFlags, joinWithPrevious);
}

// The text is mended where it lies (pasted text may be tens of megabytes) and
// then kept by the undo record without another copy.
bool Editor::insertOwnedString(std::string text, uint8_t extraFlags, bool joinWithPrevious) {
    if (!writable()) return false;
    EditingShared& shared = editingShared();
    const MemoryForm form = ops_.form();
    if (shared.stringPendingLead) text.insert(text.begin(), char(shared.stringPendingLead));
    shared.stringPendingLead = 0;
    dropCarriageReturnsBeforeLineEnds(text);
    // A lead byte cut off by a line end would swallow it: make it a space. Only
    // a line end after a byte that could be a lead byte needs a look at its line.
    if (form == MemoryForm::ShiftJis) {
        for (size_t nl = 0; (nl = findNewlineAfterLeadByte(text.data(), text.size(), nl)) < text.size(); ++nl) {
            const size_t lineStart = nl == 0 ? 0 : std::string_view(text).rfind('\n', nl - 1) + 1;
            if (endsInLoneLead(std::string_view(text).substr(lineStart, nl - lineStart), form)) text[nl - 1] = ' ';
        }
    }
    const size_t lastStart = text.rfind('\n') + 1;  // 0 without a line end
    if (text.size() > lastStart && endsInLoneLead(std::string_view(text).substr(lastStart), form)) {
        shared.stringPendingLead = uint8_t(text.back());  // completes the next call's first character
        text.pop_back();
    }
    const LineShape shape = LineShape::of(text);
    if (text.empty()) return false;
    const bool join = (selection_.active && !selection_.box && deleteSelection()) || joinWithPrevious;
    const std::string pad = paddingToCaret();
    if (!pad.empty()) text.insert(0, pad);
    const size_t tail = caretLine().size() - caret_.offset;
    if (!shape.fits(caret_.offset + pad.size(), tail)) text = withLimitBreaks(text, caret_.offset, tail, form);
    return insertAtCaret(std::move(text), nullptr, extraFlags, join);
}

// The inserted bytes are `shared` when given (kept by the undo record as they
// are), else `text`, which the record takes over.
bool Editor::insertAtCaret(std::string text, std::shared_ptr<const std::string> shared, uint8_t extraFlags,
                           bool join) {
    EditorStep step(doc_, caret_, join);
    if (!ops_.insert(caret_, shared ? std::string_view(*shared) : std::string_view(text), extraFlags)) {
        beep();
        return false;
    }
    if (shared) step.recordShared(UndoInsertBlock, std::move(shared));
    else step.recordMoved(UndoInsertBlock, std::move(text));
    pad_ = 0;
    return true;
}

bool Editor::insertTab() {
    if (!writable()) return false;
    report(CommandId::InsertTab);
    if (!doc_.editing.softTab) return insertCharacter('\t', 1);
    if (selection_.active && !selection_.box) deleteSelection();
    const int tab = std::clamp(doc_.editing.tabWidth, 1, 16);
    const int col = columnAt(caretLine(), caret_.offset, ops_.form(), tab) + pad_;
    return insertString(std::string(size_t(tab - col % tab), ' '));
}

bool Editor::repeatCharacterAtCaret() {
    if (!writable()) return false;
    const std::string_view line = caretLine();
    if (caret_.offset >= line.size()) return false;
    report(CommandId::RepeatOne);
    const size_t len = std::max<size_t>(1, charLength(line, caret_.offset, ops_.form()));
    return insertString(std::string(line.substr(caret_.offset, len)));
}

bool Editor::insertFindString() {
    if (!writable()) return false;
    report(CommandId::WordPaste);
    const std::string find = hooks_.findString ? hooks_.findString() : std::string();
    const std::string text = decodeWordPaste(find, ops_.form());
    if (text.empty() || !insertString(text)) return false;
    rewrap();
    return true;
}

bool Editor::insertTimeStamp() {
    if (!writable()) return false;
    report(CommandId::TimeStamp);
    editingShared().timeStamp = formatTimeStamp(std::time(nullptr), settings_.japanese);
    if (!insertString(editingShared().timeStamp)) return false;
    rewrap();
    return true;
}

}  // namespace tirn::editing
