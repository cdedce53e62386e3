// The built-in and property tables as data, with their lookups. The compiler
// finds names by bisection; the machine finds rows by number.
#include "core/script/builtin_table.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tirn::script {
namespace {

constexpr ValueType I = ValueType::Integer, S = ValueType::String, V = ValueType::Void;
constexpr bool E = true, P = false;  // needs the editor / pure

// Sorted by name; a test checks the order and the count.
constexpr BuiltinInfo kBuiltins[] = {
    {"ABS", 12, I, "I", P},
    {"ADDMENUITEM", 304, I, "ISI", E},
    {"ADDSTRING", 85, V, "SI", E},
    {"ALLOC", 900, S, "I", P},
    {"APPACTIVATE", 71, I, "SS", E},
    {"APPENDFILE", 88, I, "S", E},
    {"ASC", 9, I, "S", P},
    {"BEEP", 64, V, "", P},
    {"CHR", 11, S, "I", P},
    {"COMMAND", 100, V, "S", E},
    {"CONVERT", 83, V, "IIII", E},
    {"COPYTOFILE", 86, I, "S", E},
    {"DATE", 8, S, "S", P},
    {"DEFAULT", 905, V, "", P},
    {"DELSELECT", 53, V, "", E},
    {"DIR", 13, S, "S", P},
    {"DISCARDMENU", 307, V, "I", E},
    {"DOEVENTS", 68, V, "", P},
    {"DOMENU", 305, I, "I", E},
    {"ENVIRON", 14, S, "S", P},
    {"EOF", 15, I, "I", P},
    {"EUCTOJIS", 119, I, "I", P},
    {"EUCTOSJIS", 117, I, "I", P},
    {"FCLOSE", 24, V, "I", P},
    {"FCOPY", 33, I, "SS", P},
    {"FGETINT", 27, I, "II", P},
    {"FGETS", 25, S, "I", P},
    {"FILEOPEN", 95, I, "SI", E},
    {"FINDBACK", 91, I, "SS", E},
    {"FINDFOR", 90, I, "SS", E},
    {"FKILL", 32, I, "S", P},
    {"FOPEN", 23, I, "SS", P},
    {"FPUTINT", 28, I, "III", P},
    {"FPUTS", 26, I, "IS", P},
    {"FSEEK", 29, I, "III", P},
    {"GETCLIPBOARD", 59, S, "I", E},
    {"GETCOUNT", 38, I, "I", E},
    {"GETCURRENTCHAR", 49, I, "", E},
    {"GETCURRENTLINE", 40, I, "", E},
    {"GETCURSORWORD", 55, S, "", E},
    {"GETMARKFILE", 37, S, "", E},
    {"GETMENUITEM", 306, S, "II", E},
    {"GETNEXT", 43, I, "I", E},
    {"GETNEXTMARK", 45, I, "I", E},
    {"GETOPENFILE", 308, S, "SSS", E},
    {"GETPREV", 42, I, "I", E},
    {"GETPREVMARK", 44, I, "I", E},
    {"GETSELECTED", 52, S, "", E},
    {"GETTHISLINE", 46, I, "I", E},
    {"GETTOPLINE", 41, I, "", E},
    {"GETTOTHISCOUNT", 39, I, "", E},
    {"GOTONEXT", 69, I, "I", E},
    {"GOTOTHERE", 47, V, "II", E},
    {"GREP", 94, I, "SSSS", E},
    {"HANTOZEN", 124, S, "S", P},
    {"HEX", 10, S, "I", P},
    {"IMECTRL", 66, V, "I", E},
    {"INPUTBOX", 302, S, "SSS", E},
    {"INPUTCHAR", 101, V, "I", E},
    {"INSERTSTRING", 54, V, "S", E},
    {"INSTR", 1, I, "SS", P},
    {"INSTRMB", 126, I, "SS", P},
    {"ISKANJI", 115, I, "I", P},
    {"ISKEYPRESSED", 150, I, "I", E},
    {"ISMARKED", 50, I, "I", E},
    {"ISMODIFIED", 35, I, "", E},
    {"JISTOEUC", 118, I, "I", P},
    {"JISTOSJIS", 114, I, "I", P},
    {"JUMPLINE", 89, V, "II", E},
    {"KEYTOCMD", 103, S, "II", E},
    {"LCASE", 22, S, "S", P},
    {"LEFT", 3, S, "SI", P},
    {"LEFTMB", 121, S, "SI", P},
    {"LEN", 16, I, "S", P},
    {"LENMB", 120, I, "S", P},
    {"LOADTHISLINE", 56, S, "I", E},
    {"LODB", 111, I, "SI", P},
    {"LTRIM", 19, S, "S", P},
    {"MID", 2, S, "SII", P},
    {"MIDMB", 123, S, "SII", P},
    {"MSGBOX", 301, I, "SSI", P},
    {"NEWMENU", 303, I, "", E},
    {"NOSILENT", 62, V, "", P},
    {"PASTEFROMFILE", 87, I, "S", E},
    {"REFRESH", 63, V, "", E},
    {"REPLACE", 92, I, "SSS", E},
    {"RGB", 30, I, "III", P},
    {"RIGHT", 4, S, "SI", P},
    {"RIGHTMB", 122, S, "SI", P},
    {"RTRIM", 18, S, "S", P},
    {"RUN", 102, V, "S", E},
    {"SAVEAS", 96, I, "S", E},
    {"SAVETHISLINE", 57, I, "IS", E},
    {"SELECTCANCEL", 58, V, "", E},
    {"SENDKEYS", 70, V, "SI", E},
    {"SETCURSORPOS", 48, V, "II", E},
    {"SETMARK", 51, V, "II", E},
    {"SETMESSAGETEXT", 309, V, "S", E},
    {"SETMODIFIED", 36, V, "I", E},
    {"SHELL", 20, I, "S", E},
    {"SHELLCMD", 98, I, "SS", E},
    {"SHELLMENU", 99, I, "I", E},
    {"SHOWCURSOR", 67, V, "I", E},
    {"SHOWMARKLIST", 72, V, "", E},
    {"SILENT", 61, V, "", P},
    {"SJISTOEUC", 116, I, "I", P},
    {"SJISTOJIS", 113, I, "I", P},
    {"SORT", 84, V, "IIIS", E},
    {"SPACE", 6, S, "I", P},
    {"STAYRESIDENT", 903, V, "", P},
    {"STOB", 112, V, "SII", P},
    {"STR", 5, S, "I", P},
    {"TERMINATE", 904, V, "", P},
    {"THROWAWAY", 901, V, "S", P},
    {"TIME", 7, S, "S", P},
    {"TRIM", 17, S, "S", P},
    {"UCASE", 21, S, "S", P},
    {"VAL", 31, I, "S", P},
    {"WAIT", 65, V, "I", P},
    {"ZENTOHAN", 125, S, "S", P},
};

// Numbered 0..104 in this order; the generated code passes the number.
constexpr PropertyInfo kProperties[] = {
    {"ACCCSR", I, true}, {"ADDEOF", I, true}, {"AFTERCSR", I, true}, {"AUTOIND", I, true},
    {"AUTOSAVES", I, true}, {"AUTOSPLIT", I, true}, {"BACKPATH", S, false},
    {"BAKCOLOR", I, true}, {"BIGBUTTON", I, true}, {"BLKBEG", I, false},
    {"BLKBEGC", I, false}, {"BLKBEGL", I, false}, {"BLKDISP", I, false},
    {"BLKEND", I, false}, {"BLKENDC", I, false}, {"BLKENDL", I, false},
    {"BLKSEL", I, false}, {"BOXCSR", I, true}, {"CALLFILER", I, true},
    {"CAPTIONSTR", S, false}, {"CHGCOLOR", I, true}, {"CMODE", I, true}, {"COLS", I, true},
    {"COLUMN", I, false}, {"CRCOLOR", I, true}, {"CRDISP", I, true}, {"CSRX", I, false},
    {"CSRY", I, false}, {"CTLCOLOR", I, true}, {"TIRNSTATE", I, false},
    {"DELIMITERS", S, false}, {"DELSPACE", I, true}, {"DISPNUM", I, true},
    {"DOCNUM", I, false}, {"DSPCDISP", I, true}, {"DSPCIND", I, true},
    {"EOFCOLOR", I, true}, {"EOFDISP", I, true}, {"FILENAME", S, true},
    {"FILETITLE", S, false}, {"FILETYPE", S, true}, {"FILLTAB", I, true},
    {"FINDOPT", S, true}, {"FINDSEL", I, true}, {"FKEYDISP", I, true},
    {"FREECSR", I, true}, {"GREPOPT", S, true}, {"HMAINWND", I, false},
    {"HOMEPATH", S, false}, {"HSCROLL", I, true}, {"HWND", I, false}, {"INSERT", I, true},
    {"JUMPMID", I, true}, {"KANJICODE", I, true}, {"LBKCOLOR", I, true},
    {"LINCOLOR", I, true}, {"LINENO", I, false}, {"LINENOL", I, false},
    {"LINEPTR", I, true}, {"LINESPACE", I, true}, {"MARKLISTON", I, false},
    {"MAXOPEN", I, true}, {"MIRROR", I, true}, {"MIRRPATH", S, false},
    {"MODPATH", S, false}, {"MRKCOLOR", I, true}, {"PARMA", I, true}, {"PARMB", I, true},
    {"PARMSTRA", S, true}, {"PARMSTRB", S, true}, {"PATHNAME", S, false},
    {"PHYSLINE", I, true}, {"READONLY", I, true}, {"REPLOPT", S, true},
    {"RETURNCODE", I, true}, {"RULBKCOLOR", I, true}, {"RULCOLOR", I, true},
    {"RULER", I, true}, {"SAVEMARK", I, true}, {"SAVEMODE", I, true},
    {"SAVEPLACE", I, true}, {"SHIFT", I, false}, {"SHIFTSEL", I, true},
    {"SHOWCHANGE", I, true}, {"SOFTTAB", I, true}, {"SPRPOINT", I, true},
    {"STATBAR", I, true}, {"TABCOLOR", I, true}, {"TABDISP", I, true}, {"TABS", I, true},
    {"TEXTMODE", I, true}, {"TILEMODE", I, true}, {"TOOLBAR1", I, true},
    {"TOOLBAR2", I, true}, {"TOOLBAR3", I, true}, {"TOOLBAR4", I, true},
    {"TOOLBAR5", I, true}, {"TOTLINE", I, false}, {"TRASHBIN", I, true},
    {"TXTCOLOR", I, true}, {"ULNCOLOR", I, true}, {"UNDERLINE", I, true},
    {"UNDORESET", I, true}, {"VARPITCH", I, false}, {"VSCROLL", I, true},
};

// The header promises 120 built-ins and 105 properties, so adding or dropping a row breaks the
// build here until the count is changed. For properties a row's position is its number, so
// inserting a row shifts the number of every property after it.
static_assert(std::size(kBuiltins) == 120);
static_assert(std::size(kProperties) == 105);

// Three-way comparison in the order the table is sorted. Only the script's name is upper-cased, so
// b must already be upper case, as every table name is. Returns -1, 0 or 1. A name that is a
// proper prefix of the other sorts first: "mid" against "MIDMB" gives -1, and "mid" against "MID"
// gives 0.
int compareNoCase(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        // The cast keeps bytes above 0x7F out of the negative range, where toupper's behaviour is
        // undefined.
        int ca = std::toupper(static_cast<unsigned char>(a[i]));
        int cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // The loop stopped because b ran out while a still has characters, so a sorts after b.
    if (i < a.size()) return 1;
    // a ran out first. The two are equal if b ran out too; otherwise a is the shorter name and
    // sorts first.
    return b[i] ? -1 : 0;
}

}  // namespace

// Spans over the constant arrays, which live for the whole program, so callers may keep them.
std::span<const BuiltinInfo> builtinTable() { return kBuiltins; }
std::span<const PropertyInfo> propertyTable() { return kProperties; }

// Bisection over kBuiltins, which works only because the rows are sorted in the same upper-case
// byte order that compareNoCase uses. For "mid": index 60 (INSTR) moves lo up to 61, 90 (SAVEAS)
// moves hi down, 75 (LOADTHISLINE) moves lo up, 83 (PASTEFROMFILE) and 79 (MIDMB, of which "mid"
// is a prefix) move hi down, 77 (LTRIM) moves lo up, and 78 (MID) is found. An unknown name ends
// with lo == hi and returns null.
const BuiltinInfo* findBuiltin(std::string_view name) {
    size_t lo = 0, hi = std::size(kBuiltins);
    while (lo < hi) {
        // hi is one past the last candidate, so mid is a valid index whenever lo < hi.
        size_t mid = (lo + hi) / 2;
        int c = compareNoCase(name, kBuiltins[mid].name);
        if (c == 0) return &kBuiltins[mid];
        if (c < 0) hi = mid; else lo = mid + 1;
    }
    return nullptr;
}

// Maps a built-in number to its row through a table built on the first call; a function-local
// static is initialised once, even with several threads. A number with no row, a negative number
// or one of 1024 and above gives null.
const BuiltinInfo* builtinByNumber(int number) {
    // Built once: numbers run up to 905, so a direct index is cheap.
    static const auto index = [] {
        // Every slot starts at -1, which reads as "no row". A short is enough to hold the 120 row
        // positions.
        std::array<short, 1024> idx{};
        idx.fill(-1);
        // Each row's number must be below 1024 for this store to fit; the largest listed number is
        // 905.
        for (size_t i = 0; i < std::size(kBuiltins); ++i) idx[kBuiltins[i].number] = short(i);
        return idx;
    }();
    // The bounds test comes before the lookup, so an out-of-range number never indexes the array.
    if (number < 0 || number >= int(index.size()) || index[number] < 0) return nullptr;
    return &kBuiltins[index[number]];
}

// This is a linear scan, not a bisection, because kProperties is ordered by number rather than
// strictly by name: TIRNSTATE sits among the C names. The position found is the property number,
// so "tirnstate" gives 29. An unknown name gives -1.
int findProperty(std::string_view name) {
    for (size_t i = 0; i < std::size(kProperties); ++i)
        if (compareNoCase(name, kProperties[i].name) == 0) return int(i);
    return -1;
}

}  // namespace tirn::script
