// What the edit view reads from the settings: colours, display switches, caret
// and scrolling options and the character sets, with the editor's defaults.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/view/char_sets.h"

namespace tirn::view {

// 24-bit colour with red in the low byte, as the settings hold colours.
using Colour = uint32_t;
constexpr Colour colour(int r, int g, int b) {
    return Colour(r & 0xFF) | (Colour(g & 0xFF) << 8) | (Colour(b & 0xFF) << 16);
}

struct ViewColours {
    Colour text = colour(0, 0, 0);
    Colour back = colour(255, 255, 255);
    Colour mark = colour(127, 0, 0);
    Colour eof = colour(127, 127, 127);
    Colour cr = colour(127, 127, 127);
    Colour tab = colour(192, 192, 192);
    Colour ctrl = colour(192, 0, 192);
    Colour lineNumber = colour(0, 0, 127);
    Colour lineNumberBack = colour(192, 192, 192);
    Colour ruler = colour(0, 0, 127);
    Colour rulerBack = colour(192, 192, 192);
    Colour underline = colour(0, 0, 192);
    Colour changed = colour(192, 0, 192);
    Colour url = colour(0, 0, 192);
    Colour html = colour(127, 0, 127);   // HTML tags
    std::array<Colour, 16> keyword{colour(0, 0, 192), colour(0, 0, 192), colour(0, 0, 192),
                                   colour(0, 0, 192), colour(0, 0, 192), colour(0, 0, 192),
                                   colour(0, 0, 192), colour(0, 0, 192), colour(0, 0, 192),
                                   colour(0, 0, 192), colour(0, 0, 192), colour(0, 0, 192),
                                   colour(0, 0, 192), colour(0, 0, 192), colour(0, 0, 192),
                                   colour(0, 0, 192)};
};

struct ViewOptions {
    ViewColours colours;

    // Display switches.
    bool tabDisplay = true;
    bool ideographicSpaceDisplay = true;
    bool crDisplay = true;
    bool eofDisplay = true;
    bool lineNumber = true;
    bool nonLogicalLine = false;   // number display rows instead of lines
    bool columnGauge = true;       // the ruler
    bool underLine = false;        // underline the caret row
    bool showChange = true;
    bool linePointer = true;
    bool boxCursor = false;
    bool hScrollBar = false;       // HScrollBar
    bool vScrollBar = true;        // VScrollBar

    // Caret.
    bool eolOverCaret = true;      // EOLOverCsr
    bool freeCursor = false;
    bool openUrl = false;
    bool dragDrop = true;         // DragDrop: selected text may be dragged with the mouse
    std::string urlProgram;        // URLPrg: opens addresses with a scheme ("%1" the address)
    std::string mailProgram;       // MailPrg: opens e-mail addresses

    // Layout and scrolling.
    int wideLine = 0;              // extra pixels between rows
    int autoSplitCol = 73;
    int accMode = 1;               // 0 smooth, 1 skip
    int accRpt = 30;
    bool accell = true;
    bool cursorRepeat = false;     // AccCsr: movement keys repeat on the view's own timer
    int csrBegin = 300;
    int csrInt = 40;
    int rollTimer = 101;
    bool jumpCenter = false;       // JumpCenter: jumps bring their line to the middle

    // A tab of n columns shows the first n characters of tabMark; an ideographic
    // space shows as ideographicSpaceMark (both in UTF-8).
    std::string tabMark = ">...............";
    std::string ideographicSpaceMark = "?";

    CharSetTexts charSets = defaultCharSetTexts(false);

    // The defaults of the English or the Japanese user interface.
    static ViewOptions defaults(bool japanese) {
        ViewOptions o;
        o.charSets = defaultCharSetTexts(japanese);
        if (japanese) o.ideographicSpaceMark = "\u25A1";
        return o;
    }
};

}  // namespace tirn::view
