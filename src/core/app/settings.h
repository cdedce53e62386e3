// The settings record: every INI setting of the editor as a plain field, named
// by its INI key, with the per-file-type sets. The editor's record lives in its AppContext.
#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <string>

namespace tirn {

// A colour as 24-bit RGB with red in the low byte (0x00BBGGRR), as the INI and
// the rest of the editor have always counted it.
using Rgb = std::uint32_t;
constexpr Rgb rgb(int r, int g, int b) {
    return Rgb(r & 0xFF) | (Rgb(g & 0xFF) << 8) | (Rgb(b & 0xFF) << 16);
}
constexpr int rgbRed(Rgb c) { return int(c & 0xFF); }
constexpr int rgbGreen(Rgb c) { return int((c >> 8) & 0xFF); }
constexpr int rgbBlue(Rgb c) { return int((c >> 16) & 0xFF); }

// A font as the INI keeps it: face name (base key), height in pixels at 96 dpi
// (base+"Height") and Windows character set (base+"CharSet"). The face is kept
// as stored even when no such face is installed; the GUI resolves it.
struct FontSpec {
    std::string face;
    int height = 0;
    int charSet = 1;  // DEFAULT_CHARSET
    bool operator==(const FontSpec&) const = default;
};

// The thirteen file types that carry their own editing settings, in the order
// of their sets in AppSettings::types.
enum class FileType : int {
    Generic = 0, CSource = 1, Html = 2,
    User1 = 3, User2, User3, User4, User5, User6, User7, User8, User9, User10,
};
constexpr int kFileTypeCount = 13;

// The editing settings of one file type (labels of the Preferences Values page).
struct FileTypeSettings {
    int TAB = 0;   // Tab Columns, 1-16
    int Column = 0;  // wrap width in columns, 0-4096; 0 fits the window
    int AutoI = 0;  // Auto Indent
    int NoWordWrap = 0;  // No Word Wrap
    int NoWrap = 0;  // Inhibit Auto Format (always 1 for C source: it has no key)
    int DSpcI = 0;  // ideographic spaces count as indent
    int SoftT = 0;  // the Tab key inserts spaces
    int IMEState = 0;  // open the input method for this type
    std::string Ext;      // ";"-separated wildcard patterns that select the type
    std::string Cmt;      // the type's display name
    bool operator==(const FileTypeSettings&) const = default;
};

// The type letter of a file type (' ', 'C', 'H', '1'..'9', ':') and back;
// an unknown letter gives -1.
char fileTypeLetter(FileType t);
int fileTypeIndex(char letter);

// A user help entry: file name, menu text, file-type extension for keyword help.
struct HelpEntry {
    std::string File, Cmt, Ext;
    bool operator==(const HelpEntry&) const = default;
};

// Keys whose default is "whatever the window has now" hold this until read
// from the INI (main window placement, ShowMarkList).
constexpr int kNoStoredValue = INT_MIN;

// Every setting of the editor. Integers are 32-bit signed; strings hold the
// INI's bytes unchanged (the INI is in the system ANSI code page, like the text
// in memory, so word delimiters and line-break sets compare with document
// bytes directly). A new record holds the English, code-page-1252 defaults;
// the key table (settings_keys.h) is the one place that knows every default.
struct AppSettings {
    // --- section Settings ---------------------------------------------------
    int Language = 0;  // 0 auto, 1 Japanese, 2 English
    int MultiInstance = 0;
    int MRUFiles = 0;  // 1-16
    int Resident = 0;
    int SaveProject = 0;
    int AccMode = 0;  // 0 smooth, 1 skip
    int AccRpt = 0;  // 0-1000
    int AccCsr = 0;
    int CsrBegin = 0;  // ms
    int CsrInt = 0;  // ms
    int TwoMenu = 0;
    int TwoDelay = 0;  // ms
    std::string KeyDefinition;
    std::string TsrScript;
    std::string FindOption;
    std::string ReplOption;
    std::string GrepOption;
    int AutoSplitCol = 0;  // 8-256
    int UndoLimit = 0;  // KB, 0-65535, 0 unlimited
    int TrashOutGen = 0;  // 0-99
    int AutoSaveSec = 0;  // 0-3600
    int SaveMode = 0;  // 0 normal, 1 tab to space, 2 space to tab
    int TextMode = 0;  // 0 CRLF, 1 LF, 2 CR
    int OrgCR = 0;
    std::string BackUpPath;  // ends with "/" when not empty
    std::string MirrorPath;  // ends with "/" when not empty
    int RollTimer = 0;  // ms; written at exit
    int WideLine = 0;  // 0-16 pixels
    int FkeyMode = 0;  // 0 by 4, 1 by 5
    std::string Header;
    std::string Footer;
    int HeadAlign = 0;  // 0 left, 1 center, 2 right
    int FootAlign = 0;
    int PackPrint = 0;
    int PrintLine = 0;
    int PrintSpacing = 0;  // 0-24
    int PrintTop = 0;  // mm
    int PrintBottom = 0;
    int PrintLeft = 0;
    int PrintRight = 0;
    std::string InitialDir;  // written at exit
    int MainShowCmd = 0;  // window placement, written at exit
    int MainRectTop = 0;
    int MainRectBot = 0;
    int MainRectLeft = 0;
    int MainRectRight = 0;
    int ShowMarkList = 0;  // written at exit, not applied at start
    int MarkBarWidth = 0;
    int MarkBarHeight = 0;
    int FileCX = 0;
    int FileCY = 0;
    int AddBOM = 0;
    std::string SortString;
    int SortAfter = 0;
    int SortBoxKey = 0;
    int SortIgnore = 0;
    std::string ShellOption;
    std::array<std::string, 5> MenuItem;  // Menu0Item..Menu4Item: user menu titles
    std::array<int, 5> MenuAdd{};         // Menu0Add..Menu4Add: Add To Menu Bar

    // --- section Options ----------------------------------------------------
    int InsertMode = 0;  // written at exit
    int AutoSplit = 0;  // written at exit
    int EOLOverCsr = 0;
    int FreeCursor = 0;
    int FillByTAB = 0;
    int DelSpace = 0;
    int JumpCenter = 0;
    int SelectFind = 0;
    int ShiftSelect = 0;
    int RemoveSpc = 0;
    int C_CppMode = 0;
    int DragDrop = 0;
    int EUCRead = 0;
    int JISRead = 0;
    int UTF8Read = 0;
    int SaveRead = 0;
    int ShiftJIS = 0;
    int Maximized = 0;
    int SavePlace = 0;
    int FixWindow = 0;
    int Remember = 0;
    int UndoReset = 0;
    int ShowWall = 0;
    int CallFiler = 0;
    int RelCreate = 0;
    int AddEOF = 0;
    int Mirroring = 0;
    int SaveMarkInfo = 0;
    int LineNumber = 0;
    int NonLogicalLine = 0;
    int ColumnGauge = 0;
    int TabDisplay = 0;
    int DSpcDisplay = 0;
    int CRDisplay = 0;
    int EOFDisplay = 0;
    int UnderLine = 0;
    int BoxCursor = 0;
    int LinePointer = 0;
    int ShowChange = 0;
    int HScrollBar = 0;
    int VScrollBar = 0;
    int StatBar = 0;
    int BigButton = 0;
    int DispFkey = 0;
    std::array<int, 5> ToolBar{};  // ToolBar1..ToolBar5
    int Accell = 0;

    // --- per file type: TAB and Column (Settings), switches (Options), Ext and
    // Cmt (Others); index by FileType ------------------------------------------
    std::array<FileTypeSettings, kFileTypeCount> types;

    // --- section Colors -------------------------------------------------------
    Rgb TextColor = 0;        // 0 reads as the system window-text colour
    Rgb BackColor = 0;  // white reads as the system window colour
    Rgb MarkColor = 0;
    Rgb EOFColor = 0;
    Rgb CRColor = 0;
    Rgb TABColor = 0;
    Rgb CtrlColor = 0;
    Rgb LnumColor = 0;
    Rgb LBakColor = 0;  // white reads as the system window colour
    Rgb GaugColor = 0;
    Rgb GbakColor = 0;
    Rgb UlinColor = 0;
    Rgb ChngColor = 0;
    Rgb URLColor = 0;
    Rgb HTMLColor = 0;
    std::array<Rgb, 16> KeyColor{};  // Key0Color..KeyFColor: keyword groups 0-F

    // --- section Fonts --------------------------------------------------------
    FontSpec TextFont;
    int TextFontUC = 0;
    FontSpec PrintFont;
    int PrintFontUC = 0;
    FontSpec StatBarFont;  // empty face: the system's GUI font

    // --- section Others -------------------------------------------------------
    std::string CurrProj;
    std::string MRUHead;     // "%d,%d,%d,%d" column widths
    int MRUSort = 0;
    int CmpRange = 0;
    int CmpMatch = 0;
    std::string GrepDir;
    std::string GrepMask;
    std::string AddStr;
    int BarFile = 0;  // bit i: button i of the toolbar shown
    int BarEdit = 0;
    int BarFind = 0;
    int BarTool = 0;
    int BarWindow = 0;
    std::string ANKDelimiter;    // defaults come from the string table
    std::string DBCSDelimiter;
    std::string ANKOida;
    std::string ANKBura;
    std::string DBCSOida;
    std::string DBCSBura;
    std::string ANKTitle;
    std::string DBCSTitle;
    std::string LHAA;
    std::string LHAX;
    std::string ZIPA;
    std::string ZIPX;
    int ZIPDOS = 0;
    int LZHDOS = 0;
    std::string MailPrg;
    std::string URLPrg;
    int OpenURL = 0;
    int SpAm = 0;
    int SpBr = 0;
    std::array<HelpEntry, 10> Help;  // Help1..Help9 and "Help:" (+Cmt, +Ext)

    // --- section General -----------------------------------------------------
    std::string BarState;  // base64 of the main window's toolbar and dock layout

    AppSettings();

    FileTypeSettings& type(FileType t) { return types[size_t(t)]; }
    const FileTypeSettings& type(FileType t) const { return types[size_t(t)]; }
    // The set of a type letter; an unknown letter gives the generic set.
    FileTypeSettings& typeOfLetter(char letter);
    const FileTypeSettings& typeOfLetter(char letter) const;

    bool operator==(const AppSettings&) const = default;
};

}  // namespace tirn
