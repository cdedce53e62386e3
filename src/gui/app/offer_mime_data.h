// The data of a clipboard offer as Qt hands it out: plain text, made into
// UTF-8 only when a reader (this program or another) asks for it.
#pragma once

#include <memory>

#include <QMimeData>

#include "core/platform/clipboard_offer.h"

namespace tirn::gui {

class OfferMimeData : public QMimeData {
public:
    explicit OfferMimeData(std::shared_ptr<const ClipboardOffer> offer) : offer_(std::move(offer)) {}

    const std::shared_ptr<const ClipboardOffer>& offer() const { return offer_; }

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<const ClipboardOffer> offer_;
};

// The offer behind clipboard data this program put there; nothing for anyone else's.
std::shared_ptr<const ClipboardOffer> offerBehind(const QMimeData* data);

}  // namespace tirn::gui
