// Labels cut on character boundaries; copied text keeps whole lines.
#include "core/outline/outline_text.h"

#include "core/document/document.h"

namespace tirn::outline {

std::string itemLabel(std::string_view content, MemoryForm form) {
    size_t cut = std::min(content.size(), kLabelBytes);
    // When the 127-byte cut lands inside a multibyte character, it moves back to that character's
    // start, so the label never ends in half a character.
    if (!isCharBoundary(content, cut, form)) cut = prevCharStart(content, cut, form);
    std::string label(content.substr(0, cut));
    if (content.size() > kLabelBytes) label += "...";
    // For a label of only spaces and tabs, find_first_not_of gives npos; min turns that into the
    // size, so substr returns an empty string rather than throwing.
    return label.substr(std::min(label.find_first_not_of(" \t"), label.size()));
}

std::string rootLabel(const Document& doc) { return doc.name(); }

std::string selectorEntry(const Document& doc) {
    return doc.path().empty() ? doc.name() : doc.name() + " (" + doc.path() + ")";
}

std::string itemsText(const OutlineTree& tree, bool visibleOnly) {
    std::string out;
    tree.walk(
        [&](OutlineTree::ItemId id) {
            // Items whose line left the document have a null line and add nothing.
            if (const Line* l = tree.item(id).line) out.append(l->text());
        },
        visibleOnly);
    return out;
}

std::string sectionText(const OutlineTree& tree, OutlineTree::ItemId id) {
    std::string out;
    const Document* doc = tree.document();
    if (!doc || id == OutlineTree::kNone) return out;
    // The root's section starts at the document's first line.
    const Line* start = id == OutlineTree::kRoot ? doc->lines().first() : tree.item(id).line;
    const OutlineTree::ItemId after = tree.itemAfterSection(id);
    // With no item after the section, the loop runs on to the document's last line.
    const Line* end = after != OutlineTree::kNone ? tree.item(after).line : nullptr;
    for (const Line* l = start; l && l != end; l = l->next()) out.append(l->text());
    return out;
}

}  // namespace tirn::outline
