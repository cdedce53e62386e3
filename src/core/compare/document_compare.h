// Comparing two open documents: their bookmarks are replaced by marks on the
// lines that have no counterpart in the other document.
#pragma once

#include <string>

#include "core/compare/line_compare.h"

namespace tirn {
class Document;
}

namespace tirn::compare {

struct CompareOutcome {
    size_t markedA = 0, markedB = 0;
    bool anyDifference() const { return markedA + markedB != 0; }
};

// Clears every bookmark of both documents, compares them line by line and
// bookmarks the lines without a counterpart, in both. Documents held in
// different memory forms (the code page and UTF-8) are compared as UTF-8, so
// the same text in Shift_JIS and in UTF-8 has no differences. The line being
// edited is put back into its document first. Both documents' mark lists are
// told to rebuild. Comparing a document with itself finds no difference.
CompareOutcome compareDocuments(Document& a, Document& b, CompareLimits limits);

// The texts of a document's lines, without line ends, as compareDocuments
// reads them: in the document's memory form, or converted to UTF-8.
class DocumentLines {
public:
    DocumentLines(const Document& doc, bool asUtf8);
    std::span<const std::string_view> lines() const { return lines_; }

private:
    std::string converted_;   // all converted lines, one after another
    std::vector<std::string_view> lines_;
};

}  // namespace tirn::compare
