// The selection's text, copying, cutting and pasting through the system
// clipboard, appending to it, and dropping dragged text.
#include "core/editing/code_page_tables.h"
#include "core/editing/editing_state.h"
#include "core/editing/editor.h"
#include "core/editing/text_helpers.h"
#include "core/platform/large_buffer.h"

namespace tirn::editing {

HeldForm Editor::heldForm() const { return {ops_.form(), doc_.settings().ansiCodePage}; }

std::string Editor::selectionText() const {
    if (!selection_.active) return {};
    if (selection_.box) {
        std::string out;
        for (const std::string& row : boxRows()) {
            out += row;
            out += '\n';
        }
        return out;
    }
    UndoPos a = selection_.anchor, b = selection_.other;
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    const Cursor from = ops_.seek(caret_.line ? caret_ : ops_.start(), a);
    return ops_.textBetween(from, b);
}

// A stream selection goes to UTF-8 a line at a time, without a copy in the
// document's own form on the way.
std::string Editor::selectionUtf8() const {
    if (!selection_.active) return {};
    if (ops_.form() == MemoryForm::Utf8) return selectionText();
    if (selection_.box) return toUtf8Text(selectionText(), heldForm());
    UndoPos a = selection_.anchor, b = selection_.other;
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    const Cursor from = ops_.seek(caret_.line ? caret_ : ops_.start(), a);
    std::string out;
    reserveLarge(out, ops_.bytesBetween(from, b) * 3 / 2);
    const CodePageTables& tables = CodePageTables::of(heldForm().codePage);
    ops_.eachPiece(from, b, [&](std::string_view piece) { tables.toUtf8(piece, out); });
    return out;
}

// The clipboard is offered the bytes in this document's form; they become
// UTF-8 only when something reads them. They stay held while they are what the
// clipboard holds, for a paste of them to take as they are. The walk that
// gathers them notes what a paste checks of their lines, and checks every so
// often (while it is still in the cache) that what it gathered comes back
// whole from UTF-8.
bool Editor::copySelection() {
    if (!selection_.active) return false;
    if (selection_.box) return copyBox();
    Host* h = host();
    if (!h) return false;
    EditingShared::HeldCopy& held = editingShared().heldCopy;
    held = {};
    UndoPos a = selection_.anchor, b = selection_.other;
    if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
    const Cursor from = ops_.seek(caret_.line ? caret_ : ops_.start(), a);
    std::string bytes;
    reserveLarge(bytes, ops_.bytesBetween(from, b));
    const HeldForm form = heldForm();
    bool reversible = true;
    size_t checked = 0;
    // Every piece but the last ends a line, where no character goes on.
    const auto checkGathered = [&] {
        reversible = reversible && roundTripsThroughUtf8(std::string_view(bytes).substr(checked), form);
        checked = bytes.size();
    };
    constexpr size_t kCheckEvery = 64 * 1024;
    LineShape shape;
    bool loneLead = false;
    ops_.eachPiece(from, b, [&](std::string_view piece) {
        bytes.append(piece);
        if (piece.ends_with('\n')) piece.remove_suffix(1);
        shape.add(piece.size());
        loneLead = loneLead || endsInLoneLead(piece, form.form);
        if (bytes.size() - checked >= kCheckEvery) checkGathered();
    });
    if (bytes.empty()) return false;
    checkGathered();
    auto shared = std::make_shared<const std::string>(std::move(bytes));
    h->offerClipboard(std::make_shared<HeldTextOffer>(shared, form, reversible));
    if (reversible) held = {std::move(shared), form, h->clipboardGeneration(), shape, loneLead};
    return true;
}

bool Editor::copy() {
    if (!selection_.active) return false;
    report(CommandId::EditCopy);
    if (!copySelection()) return false;
    // A box copied is done with: the caret stands at its corner, ready to paste elsewhere.
    if (selection_.box) selection_.active = false;
    return true;
}

bool Editor::cut() {
    if (!selection_.active || !writable()) return false;
    report(CommandId::EditCut);
    if (!copySelection() || !deleteSelection()) return false;
    rewrap();
    return true;
}

bool Editor::appendSelectionToClipboard() {
    Host* h = host();
    const std::string text = selectionUtf8();
    if (text.empty() || !h) return false;
    const std::optional<std::string> held = h->clipboardText();
    h->setClipboardText((held ? *held : std::string()) + text);
    return true;
}

bool Editor::copyAppend() {
    if (!selection_.active) return false;
    report(CommandId::EditCopyAppend);
    return appendSelectionToClipboard();
}

bool Editor::cutAppend() {
    if (!selection_.active || !writable()) return false;
    report(CommandId::EditCutAppend);
    return appendSelectionToClipboard() && deleteSelection();
}

bool Editor::canPaste() const {
    Host* h = host();
    return writable() && h && h->clipboardHasText();
}

// Pasted text replaces the selection in one undo step: a stream selection is
// deleted by the string insertion itself, a box here first.
bool Editor::insertReplacingSelection(std::string bytes) {
    bool join = false;
    if (selection_.active && selection_.box) join = deleteSelection();
    if (bytes.empty()) return join;
    return insertOwnedString(std::move(bytes), 0, join) || join;
}

bool Editor::paste() {
    if (!writable()) return false;
    report(CommandId::EditPaste);
    Host* h = host();
    if (h) {
        if (std::shared_ptr<const std::string> held = standingHeldCopy(*h)) return pasteHeldCopy(std::move(held));
    }
    size_t dropped = 0;
    std::optional<std::string> bytes = h ? clipboardInHeldForm(*h, dropped) : std::nullopt;
    if (!bytes) {
        beep();
        return false;
    }
    if (dropped) beep();  // characters this document cannot hold are left out, as in typing
    return insertReplacingSelection(std::move(*bytes));
}

std::shared_ptr<const std::string> Editor::standingHeldCopy(Host& h) const {
    EditingShared::HeldCopy& held = editingShared().heldCopy;
    if (held.generation == 0) return nullptr;
    if (held.generation != h.clipboardGeneration()) {
        held = {};  // changed since: let it go
        return nullptr;
    }
    return sameForm(held.form, heldForm()) ? held.bytes : nullptr;
}

// The held bytes go in as they are, shared with the undo record, when nothing
// in them or around the caret needs mending (a lead byte carried over or cut
// off, padding to a free caret, the line limit); else as any pasted string.
bool Editor::pasteHeldCopy(std::shared_ptr<const std::string> bytes) {
    const EditingShared& shared = editingShared();
    if (shared.stringPendingLead || shared.heldCopy.loneLeadAtLineEnd)
        return insertReplacingSelection(copyLarge(*bytes));
    const LineShape shape = shared.heldCopy.shape;
    const bool join = selection_.active && deleteSelection();
    const size_t tail = caretLine().size() - caret_.offset;
    if (!paddingToCaret().empty() || !shape.fits(caret_.offset, tail))
        return insertOwnedString(copyLarge(*bytes), 0, join) || join;
    return insertAtCaret({}, std::move(bytes), 0, join) || join;
}

std::optional<std::string> Editor::clipboardInHeldForm(Host& h, size_t& dropped) const {
    dropped = 0;
    if (std::shared_ptr<const std::string> held = standingHeldCopy(h)) return copyLarge(*held);
    const std::shared_ptr<const ClipboardOffer> offer = h.clipboardOffer();
    if (!offer) return std::nullopt;
    return fromUtf8Text(std::string_view(offer->utf8()), heldForm(), &dropped);
}

bool Editor::dropText(UndoPos at, std::string_view bytes, const HeldForm& form, bool moveSelection,
                      size_t* leftOut) {
    if (leftOut) *leftOut = 0;
    if (!writable()) return false;
    size_t dropped = 0;
    std::string text = editing::convertText(bytes, form, heldForm(), &dropped);
    mendNewlineEnds(text);
    if (leftOut) *leftOut = dropped;
    if (dropped) beep();
    if (text.empty()) return false;
    bool join = false;
    // What this document cannot hold would be lost with the selection: then it is a copy.
    if (moveSelection && dropped == 0 && selection_.active && !selection_.box) {
        UndoPos a = selection_.anchor, b = selection_.other;
        if (b.line < a.line || (b.line == a.line && b.offset < a.offset)) std::swap(a, b);
        const auto less = [](UndoPos x, UndoPos y) { return x.line < y.line || (x.line == y.line && x.offset < y.offset); };
        if (!less(at, a) && !less(b, at)) return false;  // onto the text itself
        // The selection goes first; a drop point after it moves up with the text below it.
        if (!less(at, a)) {
            if (at.line == b.line) at = {a.line, a.offset + (at.offset - b.offset)};
            else at.line -= b.line - a.line;
        }
        if (!deleteSelection()) return false;
        join = true;
    }
    selection_.active = false;
    setCaret(at);
    return insertOwnedString(std::move(text), 0, join) || join;
}

}  // namespace tirn::editing
