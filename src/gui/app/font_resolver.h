// Turns a font kept in the settings (often a Windows face such as "FixedSys")
// into an installed font; the stored face itself is never changed.
#pragma once

#include <QFont>
#include <QString>

#include "core/app/settings.h"

namespace tirn::gui {

enum class FontRole { Text, Print, StatusBar };

// The installed family that stands for a stored face: the face itself when
// installed; otherwise a Japanese gothic when the code page is 932 or the
// character set is Shift_JIS (128), fixed-pitch when the face was; otherwise a
// monospace for the fixed-pitch Windows faces and a sans serif for the rest.
// An empty status-bar face is the desktop's own GUI font.
QString resolveFontFamily(const FontSpec& stored, FontRole role, int ansiCodePage);

// The font itself. The stored height is pixels at 96 dpi; Qt scales for the
// screen, so it is used as it is (a height of 0 keeps the family's default size).
QFont resolveFont(const FontSpec& stored, FontRole role, int ansiCodePage);

}  // namespace tirn::gui
