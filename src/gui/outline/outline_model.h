// The mark list's outline as a Qt item model: one root item for the document,
// the bookmarked lines under it, labels converted from the document's code.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <memory>
#include <string_view>
#include <vector>

#include "core/document/char_step.h"
#include "core/outline/outline_tree.h"

namespace tirn {
class CodePageConverter;
}

namespace tirn::gui {

class OutlineModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit OutlineModel(outline::OutlineTree& tree, QObject* parent = nullptr);
    ~OutlineModel() override;

    // The tree is about to change as a whole / has changed. What the labels
    // need of the document is kept here: a document that closes is gone
    // before the bar hears of it, and painting must not reach it.
    void beginRebuild() { beginResetModel(); }
    void endRebuild();
    // Items whose bookmark changed: their images follow.
    void itemsChanged(const std::vector<outline::OutlineTree::ItemId>& ids);

    QModelIndex indexOf(outline::OutlineTree::ItemId id) const;
    static outline::OutlineTree::ItemId idOf(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QString labelOf(outline::OutlineTree::ItemId id) const;

    outline::OutlineTree& tree_;
    QString rootLabel_;
    MemoryForm form_ = MemoryForm::SingleByte;
    int codePage_ = 1252;
    mutable std::unique_ptr<CodePageConverter> converter_;   // made on the first code-page label
    QIcon documentIcon_, markedIcon_, removedIcon_;
};

// Text in a document's memory form as a Qt string (the code page or UTF-8).
QString documentText(MemoryForm form, int codePage, std::string_view bytes, CodePageConverter* converter = nullptr);

}  // namespace tirn::gui
