// The settings record read into ViewOptions.
#include "core/view/view_settings.h"

#include "core/view/code_convert.h"

namespace tirn::view {

ViewOptions viewOptionsFrom(const AppSettings& s, int ansiCodePage, bool japaneseUi) {
    ViewOptions o = ViewOptions::defaults(japaneseUi);
    ViewColours& c = o.colours;
    c.text = s.TextColor;
    c.back = s.BackColor;
    c.mark = s.MarkColor;
    c.eof = s.EOFColor;
    c.cr = s.CRColor;
    c.tab = s.TABColor;
    c.ctrl = s.CtrlColor;
    c.lineNumber = s.LnumColor;
    c.lineNumberBack = s.LBakColor;
    c.ruler = s.GaugColor;
    c.rulerBack = s.GbakColor;
    c.underline = s.UlinColor;
    c.changed = s.ChngColor;
    c.url = s.URLColor;
    for (size_t i = 0; i < c.keyword.size(); ++i) c.keyword[i] = s.KeyColor[i];

    o.tabDisplay = s.TabDisplay;
    o.ideographicSpaceDisplay = s.DSpcDisplay;
    o.crDisplay = s.CRDisplay;
    o.eofDisplay = s.EOFDisplay;
    o.lineNumber = s.LineNumber;
    o.nonLogicalLine = s.NonLogicalLine;
    o.columnGauge = s.ColumnGauge;
    o.underLine = s.UnderLine;
    o.showChange = s.ShowChange;
    o.linePointer = s.LinePointer;
    o.boxCursor = s.BoxCursor;
    o.eolOverCaret = s.EOLOverCsr;
    o.freeCursor = s.FreeCursor;
    o.openUrl = s.OpenURL;
    o.urlProgram = convertCodes(s.URLPrg, ansiCodePage == 932 ? "CP932" : "CP1252", "UTF-8");
    o.mailProgram = convertCodes(s.MailPrg, ansiCodePage == 932 ? "CP932" : "CP1252", "UTF-8");
    o.wideLine = s.WideLine;
    o.autoSplitCol = s.AutoSplitCol;
    o.accMode = s.AccMode;
    o.accRpt = s.AccRpt;
    o.accell = s.Accell;
    o.csrBegin = s.CsrBegin;
    o.csrInt = s.CsrInt;
    o.rollTimer = s.RollTimer;

    const char* codes = ansiCodePage == 932 ? "CP932" : "CP1252";
    auto utf8 = [codes](const std::string& t) { return convertCodes(t, codes, "UTF-8"); };
    // An empty set keeps the built-in one of the interface language.
    auto take = [&utf8](std::string& into, const std::string& stored) {
        if (!stored.empty()) into = utf8(stored);
    };
    take(o.charSets.ankDelimiter, s.ANKDelimiter);
    take(o.charSets.dbcsDelimiter, s.DBCSDelimiter);
    take(o.charSets.ankOida, s.ANKOida);
    take(o.charSets.ankBura, s.ANKBura);
    take(o.charSets.dbcsOida, s.DBCSOida);
    take(o.charSets.dbcsBura, s.DBCSBura);
    return o;
}

}  // namespace tirn::view
