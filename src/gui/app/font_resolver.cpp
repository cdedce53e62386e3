/*
 * Maps a font face kept in the settings to a family Qt can draw. The stored name is converted from
 * the ANSI code page and looked up case-insensitively among the installed families; substitutes
 * are chosen only when it is missing. The substitute is steered by two name tests (fixed-pitch and
 * Japanese), the code page and the stored character set, and it walks fixed candidate lists best
 * first. resolveFont builds on resolveFontFamily, adding monospace hints and a clamped pixel size.
 */
#include "gui/app/font_resolver.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cstdlib>

#include "core/app/ansi_text.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {

namespace {

constexpr int kShiftJisCharSet = 128;

// Installed stand-ins, best first; the first one installed wins.
const char* const kJapaneseFixed[] = {"IPAGothic", "Noto Sans Mono CJK JP", "VL Gothic", "TakaoGothic",
                                      "IPAexGothic", "Noto Sans CJK JP"};
const char* const kJapaneseProportional[] = {"IPAPGothic", "Noto Sans CJK JP", "IPAexGothic", "VL PGothic",
                                             "TakaoPGothic", "IPAGothic"};
const char* const kWesternFixed[] = {"DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono", "Noto Mono",
                                     "Nimbus Mono PS"};
const char* const kWesternSans[] = {"DejaVu Sans", "Liberation Sans", "Noto Sans", "Nimbus Sans"};

// Faces that were fixed-pitch on Windows, or whose names say so.
bool isFixedFace(const QString& face) {
    // These are substring matches after lower-casing, so "Courier New" and "Lucida Console" both
    // count as fixed.
    static const char* const kFixedNames[] = {"fixedsys", "terminal", "courier", "console", "mono",
                                              "ms gothic", "ms mincho", "ｍｓ ゴシック", "ｍｓ 明朝", "等幅"};
    const QString f = face.toLower();
    return std::any_of(std::begin(kFixedNames), std::end(kFixedNames),
                       [&](const char* n) { return f.contains(QString::fromUtf8(n)); });
}

// Also a substring test: "MS PGothic" counts as Japanese through "gothic".
bool isJapaneseFace(const QString& face) {
    static const char* const kJapaneseNames[] = {"gothic", "mincho", "ゴシック", "明朝", "meiryo", "メイリオ"};
    const QString f = face.toLower();
    return std::any_of(std::begin(kJapaneseNames), std::end(kJapaneseNames),
                       [&](const char* n) { return f.contains(QString::fromUtf8(n)); });
}

// The family list is read once per process into a function-local static, so families installed
// later are not seen. Returns the installed spelling, or an empty string when the family is
// absent.
QString installed(const QString& family) {
    static const QStringList families = QFontDatabase::families();
    for (const QString& f : families)
        if (f.compare(family, Qt::CaseInsensitive) == 0) return f;
    return {};
}

// Returns the first installed name of the array, in array order, or an empty string when none is
// installed.
template <size_t N> QString firstInstalled(const char* const (&names)[N]) {
    for (const char* n : names)
        if (QString f = installed(QString::fromUtf8(n)); !f.isEmpty()) return f;
    return {};
}

}  // namespace

// An empty face for any role but the status bar skips the direct lookup and goes to the substitute
// lists as proportional, since no fixed name matches it.
QString resolveFontFamily(const FontSpec& stored, FontRole role, int ansiCodePage) {
    const QString face = toQ(ansiToUtf8(stored.face, ansiCodePage)).trimmed();
    if (face.isEmpty() && role == FontRole::StatusBar) return QApplication::font().family();
    if (!face.isEmpty())
        if (QString f = installed(face); !f.isEmpty()) return f;

    const bool fixed = isFixedFace(face);
    // Code page 932 alone makes a missing face Japanese. With "Arial" absent under 932, the
    // Japanese proportional list is tried first, then the western sans list.
    const bool japanese = ansiCodePage == 932 || stored.charSet == kShiftJisCharSet || isJapaneseFace(face);
    QString family;
    if (japanese) family = fixed ? firstInstalled(kJapaneseFixed) : firstInstalled(kJapaneseProportional);
    if (family.isEmpty()) family = fixed ? firstInstalled(kWesternFixed) : firstInstalled(kWesternSans);
    // The last resort when no listed family is installed: Qt's system fixed font, or the
    // application font.
    if (family.isEmpty())
        family = fixed ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                       : QApplication::font().family();
    return family;
}

QFont resolveFont(const FontSpec& stored, FontRole role, int ansiCodePage) {
    QFont font(resolveFontFamily(stored, role, ansiCodePage));
    // Fixed pitch is judged on the stored face, not the resolved family, so an installed
    // substitute for "FixedSys" still gets the monospace hint.
    const QString face = toQ(ansiToUtf8(stored.face, ansiCodePage));
    if (isFixedFace(face)) {
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
    }
    // Windows heights are negative for the character height; both count as pixels here.
    // An absurd height would make every glyph a megapixel: keep it to what a screen shows.
    if (long long h = std::llabs(stored.height); h > 0) font.setPixelSize(int(std::clamp(h, 4LL, 512LL)));
    return font;
}

}  // namespace tirn::gui
