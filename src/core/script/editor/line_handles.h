// The line handles scripts hold: small numbers for lines of the active
// document that turn stale when the line leaves it, so a script never reaches
// a line that was deleted or belongs to a document it no longer works on.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/document/document.h"

namespace tirn::script::editor {

class LineHandles : private LineListObserver {
public:
    LineHandles() = default;
    ~LineHandles() override;
    LineHandles(const LineHandles&) = delete;
    LineHandles& operator=(const LineHandles&) = delete;

    // Follows the active document (null: none). `open` lists the documents
    // still open, so that a closed one is never touched. Every handle given
    // out for another document turns stale.
    void follow(Document* active, const std::vector<Document*>& open);
    // Whether follow() would change nothing for this document.
    bool follows(const Document* active) const { return active == doc_ && !linesReplaced_; }
    // Lets go of the document before it or this object goes away.
    void release(const std::vector<Document*>& open);

    // The handle of a line of the followed document (0 for none).
    int32_t handleOf(Line* line);
    // The line a handle names, or null when it is 0, unknown or stale.
    Line* lineOf(int32_t handle) const;

private:
    void forget();
    void lineUnlinking(const Line& line) override;
    void allLinesReplaced() override;

    Document* doc_ = nullptr;
    bool linesReplaced_ = false;   // the document's lines went (a reload, or the document closed)
    // Handles count on from the last one given, so a stale number never names a new line.
    int32_t base_ = 0;
    std::vector<Line*> lines_;     // handle - base_ - 1 -> line (null once gone)
    std::unordered_map<const Line*, int32_t> handles_;
};

}  // namespace tirn::script::editor
