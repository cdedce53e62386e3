// Clipboard offers as mime data.
#include "gui/app/offer_mime_data.h"

#include <QString>
#include <QStringList>

namespace tirn::gui {

namespace {
const QString kPlain = QStringLiteral("text/plain");
const QString kPlainUtf8 = QStringLiteral("text/plain;charset=utf-8");
}  // namespace

// The explicit UTF-8 format is listed ahead of plain text/plain.
QStringList OfferMimeData::formats() const { return {kPlainUtf8, kPlain}; }

bool OfferMimeData::hasFormat(const QString& mimeType) const { return mimeType == kPlain || mimeType == kPlainUtf8; }

QVariant OfferMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!hasFormat(mimeType)) return {};
    const std::string& utf8 = offer_->utf8();
    // A QString request gets the offer's UTF-8 decoded; any other type gets the raw bytes.
    if (type.id() == QMetaType::QString) return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    return QByteArray(utf8.data(), qsizetype(utf8.size()));
}

// dynamic_cast separates this program's data from anyone else's, and null data also gives nothing.
std::shared_ptr<const ClipboardOffer> offerBehind(const QMimeData* data) {
    const auto* own = dynamic_cast<const OfferMimeData*>(data);
    return own ? own->offer() : nullptr;
}

}  // namespace tirn::gui
