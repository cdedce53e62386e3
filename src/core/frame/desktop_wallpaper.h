// The desktop's wallpaper as GNOME-family desktops keep it (the
// org.gnome.desktop.background settings): which desktops do, reading the
// settings' text, and where the picture lies on the screen.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/frame/window_cascade.h"

namespace tirn::frame {

// How the desktop fits its picture to the screen ("picture-options").
enum class WallpaperFit { None, Tiled, Centred, Scaled, Stretched, Zoom, Spanned };

struct DesktopWallpaper {
    std::string pictureUri;       // "picture-uri"
    std::string pictureUriDark;   // "picture-uri-dark": shown with a dark colour scheme
    WallpaperFit fit = WallpaperFit::Zoom;
    std::string primaryColour;    // "#rrggbb", what the picture leaves uncovered
};

// True when $XDG_CURRENT_DESKTOP (colon-separated names) names a desktop that
// draws its wallpaper from org.gnome.desktop.background.
bool desktopUsesGnomeBackground(std::string_view currentDesktops);

// The output of `gsettings list-recursively org.gnome.desktop.background`;
// nothing when it names no picture.
std::optional<DesktopWallpaper> parseGnomeBackground(std::string_view listing);

// A GVariant string as gsettings prints it ('text', with \-escapes); the text
// as is when it is not quoted.
std::string unquoteGVariantString(std::string_view value);

// Where a picture of this size lies on a screen of this size (screen
// coordinates; it may reach outside). Tiled: the first tile at the origin.
WindowRect wallpaperRect(WallpaperFit fit, int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);

}  // namespace tirn::frame
