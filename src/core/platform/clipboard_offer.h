// Text put on the clipboard, as UTF-8 that may be made only when something
// first reads it. The editor's own copies are offered this way: most of them
// are pasted back into the editor, which takes the bytes it holds as they
// are, so converting tens of megabytes at the copy would be work thrown away.
// Read from one thread (the one that runs the clipboard).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tirn {

class ClipboardOffer {
public:
    virtual ~ClipboardOffer() = default;

    // Text that is UTF-8 already.
    static std::shared_ptr<const ClipboardOffer> ready(std::string utf8);

    // The text, made on the first call and kept.
    const std::string& utf8() const;
    // Whether it has been made.
    bool made() const { return text_.has_value(); }

    // Whether the two hold the same text. An offer that can tell without
    // making its text (comparing what it was made from) does.
    bool sameText(const ClipboardOffer& other) const;
    virtual bool sameText(std::string_view utf8) const { return this->utf8() == utf8; }

protected:
    virtual std::string make() const = 0;
    // Whether this and `other` tell their sameness without their text; nothing when they cannot.
    virtual std::optional<bool> sameSource(const ClipboardOffer& other) const {
        (void)other;
        return std::nullopt;
    }

private:
    mutable std::optional<std::string> text_;
};

}  // namespace tirn
