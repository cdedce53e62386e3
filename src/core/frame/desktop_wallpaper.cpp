// Reading the GNOME-family wallpaper settings and placing the picture.
#include "core/frame/desktop_wallpaper.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace tirn::frame {
namespace {

// Desktops that paint org.gnome.desktop.background's picture.
constexpr std::string_view kGnomeBackgroundDesktops[] = {"GNOME", "GNOME-Classic", "GNOME-Flashback", "Unity",
                                                          "ubuntu"};

// An unlisted picture-options value matches no entry, so parseGnomeBackground keeps the struct's
// default fit, Zoom.
constexpr std::pair<std::string_view, WallpaperFit> kFits[] = {
    {"none", WallpaperFit::None},         {"wallpaper", WallpaperFit::Tiled},
    {"centered", WallpaperFit::Centred},  {"scaled", WallpaperFit::Scaled},
    {"stretched", WallpaperFit::Stretched}, {"zoom", WallpaperFit::Zoom},
    {"spanned", WallpaperFit::Spanned},
};

// Leading blanks, tabs and CRs are stripped; trailing ones also lose '\n', the line end gsettings
// output may carry.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// Each colon-separated name is compared exactly, case included. "ubuntu:GNOME" is true at its
// first name, and an empty name from "::" matches nothing.
bool desktopUsesGnomeBackground(std::string_view currentDesktops) {
    while (!currentDesktops.empty()) {
        const size_t colon = currentDesktops.find(':');
        const std::string_view name = currentDesktops.substr(0, colon);
        if (std::find(std::begin(kGnomeBackgroundDesktops), std::end(kGnomeBackgroundDesktops), name) !=
            std::end(kGnomeBackgroundDesktops))
            return true;
        // The last name has no colon after it, so the loop ends here instead of searching past the
        // end.
        if (colon == std::string_view::npos) break;
        currentDesktops.remove_prefix(colon + 1);
    }
    return false;
}

std::string unquoteGVariantString(std::string_view value) {
    value = trimmed(value);
    // Text shorter than two characters, or not opened and closed by the same quote, comes back
    // trimmed but otherwise unchanged.
    if (value.size() < 2 || (value.front() != '\'' && value.front() != '"') || value.back() != value.front())
        return std::string(value);
    std::string out;
    for (size_t i = 1; i + 1 < value.size(); ++i) {
        // A backslash makes the next character literal, so 'it\'s' gives it's. A backslash just
        // before the closing quote fails i + 2 < size and is kept as itself.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

std::optional<DesktopWallpaper> parseGnomeBackground(std::string_view listing) {
    constexpr std::string_view kSchema = "org.gnome.desktop.background ";
    DesktopWallpaper w;
    while (!listing.empty()) {
        const size_t end = listing.find('\n');
        std::string_view line = listing.substr(0, end);
        // A last line without '\n' takes the rest of the listing, which empties it and ends the
        // loop.
        listing.remove_prefix(end == std::string_view::npos ? listing.size() : end + 1);
        // Lines of other schemas are skipped; the trailing space in kSchema keeps a longer schema
        // name with this prefix from matching.
        if (line.substr(0, kSchema.size()) != kSchema) continue;
        line.remove_prefix(kSchema.size());
        const size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        const std::string_view key = line.substr(0, space);
        const std::string value = unquoteGVariantString(line.substr(space + 1));
        // A key listed twice keeps the later value.
        if (key == "picture-uri") w.pictureUri = value;
        else if (key == "picture-uri-dark") w.pictureUriDark = value;
        else if (key == "primary-color") w.primaryColour = value;
        else if (key == "picture-options")
            for (const auto& [name, fit] : kFits)
                if (name == value) w.fit = fit;
    }
    // A primary colour alone, with neither picture URI, still counts as no wallpaper.
    if (w.pictureUri.empty() && w.pictureUriDark.empty()) return std::nullopt;
    return w;
}

WindowRect wallpaperRect(WallpaperFit fit, int pictureWidth, int pictureHeight, int screenWidth, int screenHeight) {
    // A picture with no size has no place, so an empty rectangle comes back.
    if (pictureWidth <= 0 || pictureHeight <= 0) return {};
    // The difference is halved, so a picture larger than the screen gets a negative x or y and
    // reaches outside it.
    const auto centredAt = [&](int64_t w, int64_t h) {
        return WindowRect{int((screenWidth - w) / 2), int((screenHeight - h) / 2), int(w), int(h)};
    };
    // The picture scaled by screen/picture in one direction, the same ratio in the other.
    const auto scaledBy = [&](bool byWidth) {
        return byWidth ? centredAt(screenWidth, int64_t(pictureHeight) * screenWidth / pictureWidth)
                       : centredAt(int64_t(pictureWidth) * screenHeight / pictureHeight, screenHeight);
    };
    // Which direction limits: the picture is relatively wider than the screen.
    const bool wider = int64_t(pictureWidth) * screenHeight >= int64_t(screenWidth) * pictureHeight;
    switch (fit) {
    case WallpaperFit::None: return {};
    case WallpaperFit::Tiled: return {0, 0, pictureWidth, pictureHeight};
    case WallpaperFit::Centred: return centredAt(pictureWidth, pictureHeight);
    case WallpaperFit::Scaled: return scaledBy(wider);
    case WallpaperFit::Zoom: return scaledBy(!wider);
    case WallpaperFit::Stretched:
    // Both fill the screen exactly, whatever the picture's ratio.
    case WallpaperFit::Spanned: return {0, 0, screenWidth, screenHeight};
    }
    // Reached only by a value outside the enumerators.
    return {};
}

}  // namespace tirn::frame
