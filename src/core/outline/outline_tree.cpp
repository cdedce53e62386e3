// Building the outline from the bookmarked lines, folding it by level, finding
// the item for the caret, and Delete's toggling of a section's bookmarks.
#include "core/outline/outline_tree.h"

#include <algorithm>

#include "core/document/document.h"
#include "core/outline/outline_level.h"

namespace tirn::outline {

namespace {

// Empty bookmarked lines are not listed: they have nothing to show.
bool listed(const Line& line) { return line.bookmarked() && line.length() > 1; }

}  // namespace

OutlineTree::~OutlineTree() { watch(nullptr); }

void OutlineTree::watch(Document* doc) {
    if (doc == doc_) return;
    if (doc_) doc_->lines().removeObserver(this);
    doc_ = doc;
    if (doc_) doc_->lines().addObserver(this);
}

void OutlineTree::forgetDocument() {
    doc_ = nullptr;   // its line list is gone, and with it our place among its observers
    items_.clear();
    index_.clear();
    linesLeft_ = false;
}

bool OutlineTree::needsRebuild() const { return doc_ && (doc_->marksChanged || linesLeft_); }

OutlineTree::ItemId OutlineTree::addItem(Line* line, ItemId parent) {
    const auto id = ItemId(items_.size());
    Item& it = items_.emplace_back();
    it.line = line;
    it.parent = parent;
    if (parent != kNone) {
        Item& p = items_[size_t(parent)];
        it.row = int32_t(p.children.size());
        it.depth = p.depth + 1;
        p.children.push_back(id);
    }
    if (line) index_.emplace(line, id);
    return id;
}

void OutlineTree::build(Document* doc, int tabWidth, bool japaneseCodePage) {
    watch(doc);
    items_.clear();
    index_.clear();
    linesLeft_ = false;
    if (!doc_) return;
    addItem(nullptr, kNone);
    items_[kRoot].expanded = true;
    // A line deeper than the group it meets opens a group of its own under the
    // last item inserted (or the group's parent); a shallower one closes
    // groups until one at or above its level. A stack instead of recursion:
    // a million ever deeper headings must not exhaust the call stack.
    struct Group {
        ItemId parent;
        int level;
        ItemId last;
    };
    std::vector<Group> groups{{kRoot, 0, kNone}};
    const MemoryForm form = doc_->memoryForm();
    for (Line* l = doc_->lines().first(); l; l = l->next()) {
        if (!listed(*l)) continue;
        const int level = outlineLevel(l->content(), tabWidth, form, japaneseCodePage);
        while (level < groups.back().level) groups.pop_back();
        if (level > groups.back().level) {
            const Group& g = groups.back();
            groups.push_back({g.last != kNone ? g.last : g.parent, level, kNone});
        }
        groups.back().last = addItem(l, groups.back().parent);
    }
    if (openLevel_ != 0) applyOpenLevel(openLevel_);
    doc_->marksChanged = false;
}

OutlineTree::ItemId OutlineTree::itemOf(const Line* line) const {
    const auto it = index_.find(line);
    return it == index_.end() ? kNone : it->second;
}

void OutlineTree::openOneLevel() { applyOpenLevel(openLevel_ + 1); }

void OutlineTree::closeOneLevel() { applyOpenLevel(std::max(0, openLevel_ - 1)); }

void OutlineTree::applyOpenLevel(int level) {
    int deepest = 0;
    if (!items_.empty()) {
        std::vector<ItemId> pending(items_[kRoot].children.begin(), items_[kRoot].children.end());
        while (!pending.empty()) {
            Item& it = items_[size_t(pending.back())];
            pending.pop_back();
            if (it.children.empty()) continue;
            it.expanded = level >= it.depth;
            if (!it.expanded) continue;   // a folded section keeps what lies inside as it was
            deepest = std::max(deepest, it.depth);
            pending.insert(pending.end(), it.children.begin(), it.children.end());
        }
    }
    openLevel_ = deepest;
}

bool OutlineTree::isVisible(ItemId id) const {
    for (ItemId p = items_[size_t(id)].parent; p != kNone; p = items_[size_t(p)].parent)
        if (!items_[size_t(p)].expanded) return false;
    return true;
}

OutlineTree::ItemId OutlineTree::itemForCaret(const Line* caretLine) const {
    if (items_.empty()) return kNone;
    const Line* l = caretLine;
    while (l && !listed(*l)) l = l->prev();
    if (!l) return kRoot;
    ItemId id = itemOf(l);
    if (id == kNone) return kNone;
    // A line inside a folded section is shown by the folded item that holds it.
    for (ItemId p = items_[size_t(id)].parent; p != kRoot && p != kNone && !items_[size_t(p)].expanded;
         p = items_[size_t(p)].parent)
        id = p;
    return id;
}

int64_t OutlineTree::lineNumberOf(ItemId id) const {
    if (id == kRoot) return 0;
    const Line* line = items_[size_t(id)].line;
    return line && doc_ ? int64_t(doc_->lines().indexOf(line)) : -1;
}

OutlineTree::ItemId OutlineTree::itemAfterSection(ItemId id) const {
    for (ItemId at = id; at != kNone && at != kRoot; at = items_[size_t(at)].parent) {
        const Item& it = items_[size_t(at)];
        const auto& siblings = items_[size_t(it.parent)].children;
        if (size_t(it.row) + 1 < siblings.size()) return siblings[size_t(it.row) + 1];
    }
    return kNone;
}

std::vector<OutlineTree::ItemId> OutlineTree::toggleMark(ItemId id) {
    std::vector<ItemId> changed;
    if (id == kRoot || id == kNone || !items_[size_t(id)].line) return changed;
    Line* line = items_[size_t(id)].line;
    line->flags ^= LineBookmark;
    const bool marked = line->bookmarked();
    changed.push_back(id);
    const ItemId after = itemAfterSection(id);
    const Line* end = after != kNone ? items_[size_t(after)].line : nullptr;
    for (Line* l = line->next(); l && l != end; l = l->next()) {
        const ItemId inside = itemOf(l);
        if (inside == kNone || l->bookmarked() == marked) continue;
        l->flags = uint8_t(marked ? l->flags | LineBookmark : l->flags & ~LineBookmark);
        changed.push_back(inside);
    }
    return changed;
}

bool OutlineTree::dropUnmarkedLeaves() {
    std::vector<ItemId> parents;
    // Items lie in document order, parents before their children: a parent
    // whose children go in this pass still had them when it was looked at.
    for (size_t i = 1; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (it.removed || !it.children.empty() || (it.line && it.line->bookmarked())) continue;
        it.removed = true;
        if (it.line) index_.erase(it.line);
        it.line = nullptr;
        auto& siblings = items_[size_t(it.parent)].children;
        siblings[size_t(it.row)] = kNone;
        parents.push_back(it.parent);
    }
    for (ItemId p : parents) {
        auto& children = items_[size_t(p)].children;
        if (std::find(children.begin(), children.end(), kNone) == children.end()) continue;
        children.erase(std::remove(children.begin(), children.end(), kNone), children.end());
        for (size_t r = 0; r < children.size(); ++r) items_[size_t(children[r])].row = int32_t(r);
    }
    return !parents.empty();
}

void OutlineTree::lineUnlinking(const Line& line) {
    const auto it = index_.find(&line);
    if (it == index_.end()) return;
    items_[size_t(it->second)].line = nullptr;
    index_.erase(it);
    linesLeft_ = true;
}

void OutlineTree::allLinesReplaced() {
    for (Item& it : items_) it.line = nullptr;
    index_.clear();
    linesLeft_ = true;
}

}  // namespace tirn::outline
