// Texts of the mark list: item labels, the document selector's entries and
// what the copy commands put on the clipboard, in the document's memory form.
#pragma once

#include <string>

#include "core/document/char_step.h"
#include "core/outline/outline_tree.h"

namespace tirn {
class Document;
}

namespace tirn::outline {

// Longest label, in bytes of the line, before "..." is added.
inline constexpr size_t kLabelBytes = 127;

// The line's first 127 bytes (cut back to a character boundary) with "..."
// when it is longer, without its leading spaces and tabs.
std::string itemLabel(std::string_view content, MemoryForm form);

// The root's label: the file name, or an untitled document's name.
std::string rootLabel(const Document& doc);
// The document selector's entry: "name (path)", or the name alone without a path.
std::string selectorEntry(const Document& doc);

// CopyAll (every item) and CopyVisible (items not inside a folded one): the
// whole text of each item's line in outline order, each followed by "\n".
std::string itemsText(const OutlineTree& tree, bool visibleOnly);
// CopyLevel: every line from the item's line (the first line for the root)
// up to the item after its section, or to the end, each followed by "\n".
std::string sectionText(const OutlineTree& tree, OutlineTree::ItemId id);

}  // namespace tirn::outline
