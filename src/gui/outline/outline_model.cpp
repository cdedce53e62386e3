// Rows, parents and labels of the outline model; images drawn once.
#include "gui/outline/outline_model.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

#include "core/document/document.h"
#include "core/outline/outline_text.h"
#include "core/platform/code_page.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {

using outline::OutlineTree;

namespace {

// A bookmark: a small flag in the mark colour; a removed one is its outline only.
QIcon markIcon(bool removed) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour(0x20, 0x60, 0xc0);
    p.setPen(QPen(removed ? Qt::gray : colour, 1.5));
    p.setBrush(removed ? Qt::NoBrush : QBrush(colour));
    const QPointF flag[] = {{4, 2}, {13, 2}, {10, 6}, {13, 10}, {4, 10}};
    p.drawPolygon(flag, 5);
    p.drawLine(QPointF(4, 2), QPointF(4, 15));
    return QIcon(pixmap);
}

}  // namespace

// Converts bytes to a QString. UTF-8 documents go straight through toQ, and other forms are
// converted from the code page to UTF-8 first. A passed converter is used only when its code page
// matches; otherwise a local one is made for this call, so a null or mismatched converter still
// gives the right text.
QString documentText(MemoryForm form, int codePage, std::string_view bytes, CodePageConverter* converter) {
    if (form == MemoryForm::Utf8) return toQ(bytes);
    std::string utf8;
    if (converter && converter->codePage() == codePage) {
        converter->toUtf8(bytes, utf8);
    } else {
        CodePageConverter own(codePage);
        own.toUtf8(bytes, utf8);
    }
    return toQ(utf8);
}

// The three icons are made once here, and data() hands out the same QIcon objects for every item.
OutlineModel::OutlineModel(OutlineTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree),
      documentIcon_(QApplication::style()->standardIcon(QStyle::SP_FileIcon)),
      markedIcon_(markIcon(false)), removedIcon_(markIcon(true)) {}

OutlineModel::~OutlineModel() = default;

// The tree's item id travels in the index's internal id; an invalid index, the model's invisible
// top, maps to kNone.
OutlineTree::ItemId OutlineModel::idOf(const QModelIndex& index) {
    return index.isValid() ? OutlineTree::ItemId(index.internalId()) : OutlineTree::kNone;
}

// kNone, ids at or past the tree's item count and removed items all give an invalid index, so a
// view is never handed a row for a vanished item. The root is always row 0 of the top level; any
// other item uses the row the tree keeps for it.
QModelIndex OutlineModel::indexOf(OutlineTree::ItemId id) const {
    if (id == OutlineTree::kNone || size_t(id) >= tree_.itemCount() || tree_.item(id).removed) return {};
    return createIndex(id == OutlineTree::kRoot ? 0 : tree_.item(id).row, 0, quintptr(id));
}

// The top level has a single row, the root, and only while the tree has items. Row r under a
// parent is that item's r-th child. Rows out of range, negative rows and columns other than 0 give
// an invalid index.
QModelIndex OutlineModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0) return {};
    if (!parent.isValid()) return row == 0 && tree_.itemCount() ? indexOf(OutlineTree::kRoot) : QModelIndex();
    const auto& children = tree_.item(idOf(parent)).children;
    return size_t(row) < children.size() ? createIndex(row, 0, quintptr(children[size_t(row)])) : QModelIndex();
}

// The root and an invalid index have no parent; for any other item the parent's index comes from
// indexOf, which takes the row from the tree.
QModelIndex OutlineModel::parent(const QModelIndex& child) const {
    const OutlineTree::ItemId id = idOf(child);
    if (id == OutlineTree::kNone || id == OutlineTree::kRoot) return {};
    return indexOf(tree_.item(id).parent);
}

// Matches index(): one top-level row when the tree has items, none when it is empty.
int OutlineModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid()) return tree_.itemCount() ? 1 : 0;
    if (parent.column() != 0) return 0;
    return int(tree_.item(idOf(parent)).children.size());
}

int OutlineModel::columnCount(const QModelIndex&) const { return 1; }

// With no document in the tree, the root label, form and code page from the previous rebuild stay
// as they were.
void OutlineModel::endRebuild() {
    if (const Document* doc = tree_.document()) {
        rootLabel_ = toQ(outline::rootLabel(*doc));
        form_ = doc->memoryForm();
        codePage_ = doc->settings().ansiCodePage;
    }
    endResetModel();
}

// A new converter is made whenever the code page kept by endRebuild differs from the cached one's,
// so a rebuild for a document in another code page takes effect on the next label. No converter is
// made for UTF-8. An item without a line gets an empty label.
QString OutlineModel::labelOf(OutlineTree::ItemId id) const {
    if (id == OutlineTree::kRoot) return rootLabel_;
    const Line* line = tree_.item(id).line;
    if (!line) return {};
    if (form_ != MemoryForm::Utf8 && (!converter_ || converter_->codePage() != codePage_))
        converter_ = std::make_unique<CodePageConverter>(codePage_);
    return documentText(form_, codePage_, outline::itemLabel(line->content(), form_), converter_.get());
}

// Only the display and decoration roles answer. The root shows the file icon, and an item whose
// line is gone or no longer bookmarked shows the outlined image.
QVariant OutlineModel::data(const QModelIndex& index, int role) const {
    const OutlineTree::ItemId id = idOf(index);
    if (id == OutlineTree::kNone) return {};
    switch (role) {
    case Qt::DisplayRole: return labelOf(id);
    case Qt::DecorationRole: {
        if (id == OutlineTree::kRoot) return documentIcon_;
        const Line* line = tree_.item(id).line;
        return line && line->bookmarked() ? markedIcon_ : removedIcon_;
    }
    default: return {};
    }
}

// Only DecorationRole is named, so views repaint the image without asking for the label again. Ids
// without a valid index, such as removed items, are skipped.
void OutlineModel::itemsChanged(const std::vector<OutlineTree::ItemId>& ids) {
    for (OutlineTree::ItemId id : ids) {
        const QModelIndex i = indexOf(id);
        if (i.isValid()) emit dataChanged(i, i, {Qt::DecorationRole});
    }
}

}  // namespace tirn::gui
