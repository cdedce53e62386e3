// The GNOME-family wallpaper settings: which desktops keep them, reading
// gsettings' listing, and where each fit puts the picture on the screen.
#include "core/frame/desktop_wallpaper.h"

#include <gtest/gtest.h>

namespace tirn::frame {
namespace {

TEST(DesktopWallpaper, OnlyGnomeFamilyDesktopsUseTheGnomeBackground) {
    for (const char* d : {"GNOME", "ubuntu:GNOME", "Unity", "GNOME-Flashback:GNOME"})
        EXPECT_TRUE(desktopUsesGnomeBackground(d)) << d;
    for (const char* d : {"", "KDE", "XFCE", "X-Cinnamon", "MATE", "GNOMEISH", ":"})
        EXPECT_FALSE(desktopUsesGnomeBackground(d)) << d;
}

TEST(DesktopWallpaper, ReadsTheListing) {
    const auto w = parseGnomeBackground(
        "org.gnome.desktop.background color-shading-type 'solid'\n"
        "org.gnome.desktop.background picture-options 'centered'\n"
        "org.gnome.desktop.background picture-uri 'file:///usr/share/backgrounds/it\\'s.png'\n"
        "org.gnome.desktop.background picture-uri-dark 'file:///d.jpg'\n"
        "org.gnome.desktop.background primary-color '#023c88'\n"
        "org.gnome.desktop.other picture-uri 'file:///not-this.png'\n");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->pictureUri, "file:///usr/share/backgrounds/it's.png");
    EXPECT_EQ(w->pictureUriDark, "file:///d.jpg");
    EXPECT_EQ(w->fit, WallpaperFit::Centred);
    EXPECT_EQ(w->primaryColour, "#023c88");

    // No picture (or no such schema): nothing to paint.
    EXPECT_FALSE(parseGnomeBackground("org.gnome.desktop.background picture-uri ''\n"));
    EXPECT_FALSE(parseGnomeBackground("No such schema “org.gnome.desktop.background”\n"));
    // An unknown fit keeps the desktop's default, zoom.
    EXPECT_EQ(parseGnomeBackground("org.gnome.desktop.background picture-uri '/a.png'\n"
                                   "org.gnome.desktop.background picture-options 'sideways'\n")->fit,
              WallpaperFit::Zoom);
}

TEST(DesktopWallpaper, FitsThePictureAsTheDesktopDoes) {
    struct Case {
        WallpaperFit fit;
        int pw, ph;
        WindowRect expected;
    };
    // A 1000x500 screen.
    const Case cases[] = {
        {WallpaperFit::Centred, 200, 100, {400, 200, 200, 100}},
        {WallpaperFit::Tiled, 64, 32, {0, 0, 64, 32}},
        {WallpaperFit::Stretched, 100, 100, {0, 0, 1000, 500}},
        {WallpaperFit::Scaled, 100, 100, {250, 0, 500, 500}},     // whole picture, bars at the sides
        {WallpaperFit::Zoom, 100, 100, {0, -250, 1000, 1000}},    // screen covered, top and bottom cut
        {WallpaperFit::Scaled, 400, 100, {0, 125, 1000, 250}},
        {WallpaperFit::Zoom, 400, 100, {-500, 0, 2000, 500}},
        {WallpaperFit::None, 100, 100, {}},
        {WallpaperFit::Zoom, 0, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(wallpaperRect(c.fit, c.pw, c.ph, 1000, 500), c.expected) << int(c.fit) << " " << c.pw << "x" << c.ph;
}

}  // namespace
}  // namespace tirn::frame
