// Compare on documents: gathers the lines (converted where the memory forms
// differ), runs the comparison and turns its result into bookmarks.
#include "core/compare/document_compare.h"

#include "core/document/document.h"
#include "core/document/edit_buffer.h"
#include "core/platform/code_page.h"

namespace tirn::compare {

DocumentLines::DocumentLines(const Document& doc, bool asUtf8) {
    const LineList& list = doc.lines();
    lines_.reserve(list.lineCount());
    if (!asUtf8) {
        for (const Line* l = list.first(); l; l = l->next()) lines_.push_back(l->content());
        return;
    }
    // Offsets first: the string grows while the lines are converted.
    CodePageConverter converter(doc.settings().ansiCodePage);
    std::vector<size_t> ends;
    ends.reserve(list.lineCount());
    for (const Line* l = list.first(); l; l = l->next()) {
        converter.toUtf8(l->content(), converted_);
        ends.push_back(converted_.size());
    }
    size_t start = 0;
    for (size_t end : ends) {
        lines_.emplace_back(converted_.data() + start, end - start);
        start = end;
    }
}

namespace {

void applyMarks(Document& doc, const std::vector<uint8_t>& marks) {
    size_t i = 0;
    for (Line* l = doc.lines().first(); l; l = l->next(), ++i)
        l->flags = uint8_t((l->flags & ~LineBookmark) | (i < marks.size() && marks[i] ? LineBookmark : 0));
    doc.marksChanged = true;
}

}  // namespace

CompareOutcome compareDocuments(Document& a, Document& b, CompareLimits limits) {
    EditBuffer& buffer = editBuffer();
    if (buffer.document() == &a || buffer.document() == &b) buffer.commit();
    const bool utf8A = a.memoryForm() == MemoryForm::Utf8, utf8B = b.memoryForm() == MemoryForm::Utf8;
    // Only a document in the code page is converted, and only when the other is UTF-8.
    const DocumentLines linesA(a, utf8B && !utf8A), linesB(b, utf8A && !utf8B);
    const LineMarks marks = compareLines(linesA.lines(), linesB.lines(), limits);
    applyMarks(a, marks.a);
    if (&b != &a) applyMarks(b, marks.b);
    return {marks.markedA, marks.markedB};
}

}  // namespace tirn::compare
