// Clipboard offers: the text made once, and comparisons that make as little as they can.
#include "core/platform/clipboard_offer.h"

namespace tirn {

namespace {

class ReadyOffer : public ClipboardOffer {
public:
    explicit ReadyOffer(std::string utf8) : utf8_(std::move(utf8)) {}

protected:
    // Made once, so the text moves rather than copies.
    std::string make() const override { return std::move(utf8_); }

private:
    mutable std::string utf8_;
};

}  // namespace

std::shared_ptr<const ClipboardOffer> ClipboardOffer::ready(std::string utf8) {
    auto offer = std::make_shared<ReadyOffer>(std::move(utf8));
    offer->utf8();
    return offer;
}

const std::string& ClipboardOffer::utf8() const {
    if (!text_) text_ = make();
    return *text_;
}

bool ClipboardOffer::sameText(const ClipboardOffer& other) const {
    if (this == &other) return true;
    if (const std::optional<bool> same = sameSource(other)) return *same;
    // The one already made is read whole; the other compares as it goes.
    if (other.made() || !made()) return sameText(other.utf8());
    return other.sameText(utf8());
}

}  // namespace tirn
