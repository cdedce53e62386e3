// The line handles scripts hold, kept in step with the document's lines.
#include "core/script/editor/line_handles.h"

#include <algorithm>

namespace tirn::script::editor {

LineHandles::~LineHandles() {
    // The owner calls release() first; a document still followed here is
    // one whose list is known to be alive only when nothing replaced it.
    if (doc_ && !linesReplaced_) doc_->lines().removeObserver(this);
}

void LineHandles::release(const std::vector<Document*>& open) {
    if (doc_ && std::find(open.begin(), open.end(), doc_) != open.end()) doc_->lines().removeObserver(this);
    doc_ = nullptr;
    forget();
}

void LineHandles::follow(Document* active, const std::vector<Document*>& open) {
    if (active == doc_ && !linesReplaced_) return;
    release(open);
    linesReplaced_ = false;
    doc_ = active;
    if (doc_) doc_->lines().addObserver(this);
}

void LineHandles::forget() {
    base_ += int32_t(lines_.size());
    if (base_ > 0x3FFFFFFF) base_ = 0;   // after a billion handles numbers come round again
    lines_.clear();
    handles_.clear();
}

int32_t LineHandles::handleOf(Line* line) {
    if (!line || !doc_) return 0;
    auto [it, added] = handles_.try_emplace(line, 0);
    if (added) {
        lines_.push_back(line);
        it->second = base_ + int32_t(lines_.size());
    }
    return it->second;
}

Line* LineHandles::lineOf(int32_t handle) const {
    const int64_t index = int64_t(handle) - base_ - 1;
    if (handle <= 0 || index < 0 || index >= int64_t(lines_.size())) return nullptr;
    return lines_[size_t(index)];
}

void LineHandles::lineUnlinking(const Line& line) {
    const auto it = handles_.find(&line);
    if (it == handles_.end()) return;
    lines_[size_t(it->second - base_ - 1)] = nullptr;
    handles_.erase(it);
}

void LineHandles::allLinesReplaced() {
    // Closing the document or reading it again: every handle is stale, and
    // the list may be about to go, so it is not touched again until follow()
    // has seen the document among the open ones.
    linesReplaced_ = true;
    forget();
}

}  // namespace tirn::script::editor
