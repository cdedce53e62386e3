// The mark list's outline: the bookmarked lines of one document as a tree,
// deeper lines under the nearest shallower one before them, with the folding,
// caret following and the Delete key's toggling of whole sections.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/document/line_list.h"

namespace tirn {
class Document;
}

namespace tirn::outline {

// Items never outlive their lines: the tree watches the document's line list,
// and a line that leaves it leaves its item without a line (and the tree
// asks to be rebuilt), so a deleted line cannot be reached through the tree.
class OutlineTree : private LineListObserver {
public:
    using ItemId = int32_t;
    static constexpr ItemId kRoot = 0;
    static constexpr ItemId kNone = -1;

    struct Item {
        Line* line = nullptr;       // null for the root and for a line that left the document
        ItemId parent = kNone;
        int32_t row = 0;            // place among the parent's children
        int32_t depth = 0;          // 0 the root, 1 its children, ...
        bool expanded = false;
        bool removed = false;       // taken out of the tree (its bookmark went)
        std::vector<ItemId> children;
    };

    OutlineTree() = default;
    ~OutlineTree() override;
    OutlineTree(const OutlineTree&) = delete;
    OutlineTree& operator=(const OutlineTree&) = delete;

    // Lists the bookmarked lines of `doc` (empty lines are not listed) and
    // clears its marks-changed flag; the open level is applied again. Null
    // empties the tree.
    void build(Document* doc, int tabWidth, bool japaneseCodePage);
    // The document went away without warning: forget it without touching it.
    void forgetDocument();
    Document* document() const { return doc_; }
    // Whether the tree no longer shows its document: its marks changed or
    // one of its lines left it.
    bool needsRebuild() const;

    const Item& item(ItemId id) const { return items_[size_t(id)]; }
    size_t itemCount() const { return items_.size(); }   // removed items included
    // The item listing `line`, kNone when none does.
    ItemId itemOf(const Line* line) const;

    // --- folding --------------------------------------------------------------------
    void setExpanded(ItemId id, bool expanded) { items_[size_t(id)].expanded = expanded; }
    int openLevel() const { return openLevel_; }
    // OpenOne and CloseOne: one level more or less, then applied.
    void openOneLevel();
    void closeOneLevel();
    // Expands the items with children down to depth `level` and collapses the
    // rest; the open level becomes the deepest level expanded (0 for none).
    void applyOpenLevel(int level);
    // Whether every ancestor of the item is expanded (the root always shows).
    bool isVisible(ItemId id) const;

    // --- the caret ------------------------------------------------------------------------
    // The item to select for a caret on `caretLine`: the nearest bookmarked
    // line at or above it, or the folded item that holds it; the root when
    // none is above. kNone when the bookmark found has no item (rebuild first).
    ItemId itemForCaret(const Line* caretLine) const;
    // The 0-based line number of an item's line (0 for the root); -1 without a line.
    int64_t lineNumberOf(ItemId id) const;

    // --- Delete -------------------------------------------------------------------------
    // Flips the bookmark of the item's line and gives every listed line of its
    // section the same state; a second call brings them back. Returns the items
    // whose lines changed. Nothing for the root.
    std::vector<ItemId> toggleMark(ItemId id);
    // When the list lets go of the focus: items whose line lost its bookmark and
    // that have no children leave the tree. True when any did.
    bool dropUnmarkedLeaves();

    // The item that follows the item's section: its next sibling, or that of
    // its nearest ancestor that has one; kNone at the end.
    ItemId itemAfterSection(ItemId id) const;

    // Items in outline order (each item, then its section), without the root.
    template <typename Visit>
    void walk(Visit&& visit, bool visibleOnly) const {
        std::vector<ItemId> stack(items_[kRoot].children.rbegin(), items_[kRoot].children.rend());
        while (!stack.empty()) {
            const ItemId id = stack.back();
            stack.pop_back();
            visit(id);
            const Item& it = items_[size_t(id)];
            if (visibleOnly && !it.expanded) continue;
            stack.insert(stack.end(), it.children.rbegin(), it.children.rend());
        }
    }

private:
    void lineUnlinking(const Line& line) override;
    void allLinesReplaced() override;
    void watch(Document* doc);
    ItemId addItem(Line* line, ItemId parent);

    Document* doc_ = nullptr;
    std::vector<Item> items_;
    std::unordered_map<const Line*, ItemId> index_;
    int openLevel_ = 0;
    bool linesLeft_ = false;
};

}  // namespace tirn::outline
