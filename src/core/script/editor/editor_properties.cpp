// The editor's properties as one table: each names its kind (a mirror of a
// setting, the document's own copy, a value of the view or of the main window,
// or a value computed for reading) and how it is read and written.
#include <algorithm>
#include <array>
#include <climits>

#include "core/app/settings_keys.h"
#include "core/app/string_table.h"
#include "core/editing/editing_state.h"
#include "core/script/builtin_table.h"
#include "core/script/editor/editor_builtins.h"
#include "core/script/messages.h"
#include "core/script/text_codes.h"

namespace tirn::script::editor {
namespace {

// Setting rows go through settingKey and mirror; Document and View rows need an active view; Frame
// and Computed rows are read and written without one.
enum class Kind { Setting, Document, View, Frame, Computed };

// Which field a read answers or a write fills is decided by the property's type in propertyTable,
// not by its kind.
struct Value {
    int32_t number = 0;
    std::string text;   // the script's code page
};

struct Access {
    EditorScriptBuiltins& b;
    ScriptMachine& m;
    view::EditView* view;   // null without a document
    // Dereferences view, so only Document and View rows, which needsView keeps from running
    // without a view, may call it.
    Document& doc() const { return view->document(); }
};

using Reader = Value (*)(Access&);
using Writer = void (*)(Access&, const Value&);

// What a setting mirror is: a truth value (stored 0 or 1), a number, a colour
// (repaints) or a text.
enum class Mirror { Truth, Number, Colour, Text };

// A row of kProperties: settingKey and mirror serve Setting rows, read serves all the other kinds,
// and a null write makes the property read-only.
struct Property {
    const char* name;
    Kind kind;
    const char* settingKey = nullptr;   // Setting
    Mirror mirror = Mirror::Truth;      // Setting
    Reader read = nullptr;              // the other kinds
    Writer write = nullptr;             // null: read-only
};

// Clamps to the int32 range, so 3000000000 becomes 2147483647.
Value num(int64_t n) { return {int32_t(std::clamp<int64_t>(n, INT32_MIN, INT32_MAX)), {}}; }
// Builds a fresh converter for each value and turns UTF-8 into the script's code page.
Value textOf(std::string_view utf8, const Access& a) {
    std::string out;
    CodePageConverter(a.m.codePage()).fromUtf8(utf8, out);
    return {0, std::move(out)};
}
// Turns the script's text back into UTF-8 for the writers that store names.
std::string utf8Of(const Value& v, const Access& a) { return toUtf8(v.text, a.m.codePage()); }

// --- the document's own copies -----------------------------------------------------------

std::string namePart(const std::string& path) {
    // "/d/a.txt" gives "a.txt"; a path with no slash is returned whole.
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

Value readAutoIndent(Access& a) { return num(a.doc().editing.autoIndent); }
// Any nonzero value turns the flag on, and the same holds for the other two flags here.
void writeAutoIndent(Access& a, const Value& v) { a.doc().editing.autoIndent = v.number != 0; }
Value readSpaceIndent(Access& a) { return num(a.doc().editing.multibyteSpaceIndent); }
void writeSpaceIndent(Access& a, const Value& v) { a.doc().editing.multibyteSpaceIndent = v.number != 0; }
Value readSoftTab(Access& a) { return num(a.doc().editing.softTab); }
void writeSoftTab(Access& a, const Value& v) { a.doc().editing.softTab = v.number != 0; }

Value readKanjiCode(Access& a) { return num(int(a.doc().characterCode)); }
void writeKanjiCode(Access& a, const Value& v) {
    static constexpr int kCodes[] = {0, 1, 2, 10, 11, 12};
    // A value outside the list is ignored without a message.
    if (std::find(std::begin(kCodes), std::end(kCodes), v.number) == std::end(kCodes)) return;
    // The command's own rules apply: moving between families may be refused with its message.
    if (a.doc().setCharacterCode(CharacterCode(v.number))) a.view->documentCodeChanged();
    // The window is told even when setCharacterCode refused the change, as long as the value was
    // in the list.
    a.b.window.viewOptionsChanged();
}
Value readReturnCode(Access& a) { return num(int(a.doc().returnCode)); }
void writeReturnCode(Access& a, const Value& v) {
    // Only -1 to 2 are accepted; any other number is ignored.
    if (v.number >= -1 && v.number <= 2) a.doc().setReturnCode(ReturnCode(v.number));
}
Value readReadOnly(Access& a) { return num(a.doc().readOnly()); }
void writeReadOnly(Access& a, const Value& v) {
    a.doc().setReadOnly(v.number != 0);
    // The title is updated so that it shows the new state.
    a.doc().updateTitle();
}
Value readPathName(Access& a) { return textOf(a.doc().path(), a); }
Value readFileName(Access& a) { return textOf(namePart(a.doc().path()), a); }
void writeFileName(Access& a, const Value& v) {
    // A new name in the same folder; the next save writes it there.
    const std::string name = utf8Of(v, a);
    // An empty name, one holding a slash, and "." or ".." are rejected, since none of them names a
    // file in the same folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") return;
    const std::string& path = a.doc().path();
    const size_t slash = path.find_last_of('/');
    // The folder part is kept with its slash: renaming "/d/a.txt" to "b.txt" gives "/d/b.txt", and
    // with no folder the path is just the name.
    a.doc().setPath((slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + name, false);
    a.doc().updateTitle();
}
Value readFileTitle(Access& a) { return textOf(a.doc().title(), a); }
Value readFileType(Access& a) { return textOf(a.doc().typeExtension, a); }
void writeFileType(Access& a, const Value& v) {
    std::string ext = utf8Of(v, a);
    if (ext.find('/') != std::string::npos) return;
    // "txt" becomes ".txt"; an empty text stays empty and is stored as it is.
    if (!ext.empty() && ext[0] != '.') ext.insert(0, ".");
    a.doc().typeExtension = ext;
    // The file type is applied before the view and the window are told of the change.
    a.doc().applyFileType();
    a.view->documentCodeChanged();
    a.b.window.viewOptionsChanged();
}
Value readTotalLines(Access& a) { return num(int64_t(a.doc().lines().lineCount())); }

// --- the view ----------------------------------------------------------------------------

Value readCols(Access& a) { return num(a.view->wrapWidth()); }
// Values are clamped to 0..4096, so -5 stores 0 and 9999 stores 4096. Reading COLS asks the view's
// wrapWidth, not this field.
void writeCols(Access& a, const Value& v) {
    // 0 wraps at the window's width, as the setting does.
    a.doc().editing.wrapColumn = std::clamp(v.number, 0, 4096);
    a.view->documentCodeChanged();
    a.b.window.viewOptionsChanged();
}
Value readTabs(Access& a) { return num(a.doc().editing.tabWidth); }
void writeTabs(Access& a, const Value& v) {
    // Clamped to 1..16: 0 stores 1 and 20 stores 16.
    a.doc().editing.tabWidth = std::clamp(v.number, 1, 16);
    a.view->documentCodeChanged();
    a.b.window.viewOptionsChanged();
}
Value readSplitPoint(Access& a) { return num(a.view->autoSplitColumn()); }
void writeSplitPoint(Access& a, const Value& v) {
    // Clamped to 8..256 before the view takes it.
    a.view->setAutoSplitColumn(std::clamp(v.number, 8, 256));
    a.b.window.viewOptionsChanged();
}

// Rows of the document above a line, as the row totals count them.
int64_t rowsAbove(const Document& doc, const Line* line) {
    // Walks from the first line, adding each line's rowWeight until the given line is reached; a
    // line not in the document sums every line.
    int64_t rows = 0;
    for (const Line* l = doc.lines().first(); l && l != line; l = l->next()) rows += rowWeight(l->rowCount());
    return rows;
}
// Rows of the caret line before the caret's row.
int rowsIntoLine(view::EditView& v) {
    const view::RowPos caretRow = v.caretRow();
    // Walks the caret line's rows from offset 0, counting those that start before the caret's row;
    // the walk also stops when nextRow fails or leaves the line.
    view::RowPos r{caretRow.line, caretRow.lineNo, 0};
    int n = 0;
    while (r.start < caretRow.start && v.nextRow(r) && r.line == caretRow.line) ++n;
    return n;
}
Value readLineNo(Access& a) {
    if (!a.view->caret().line) return {};
    // The display line counts from 1: with rowsAbove at 2 and the caret on its line's second row
    // (rowsIntoLine 1), the answer is 4. With no caret line the answer is 0.
    return num(rowsAbove(a.doc(), a.view->caret().line) + rowsIntoLine(*a.view) + 1);
}
// Counts from 1, so lineNo 0 reads as 1.
Value readLogicalLine(Access& a) { return num(int64_t(a.view->caret().lineNo) + 1); }
Value readColumn(Access& a) { return num(a.view->caretColumn() + 1); }
Value readCaretX(Access& a) { return num(a.view->caretScreenColumn()); }
Value readCaretY(Access& a) { return num(a.view->caretWindowRow()); }

// The selection's two ends, start first.
std::pair<const view::SelectionEnd*, const view::SelectionEnd*> selectionEnds(const view::Selection& s) {
    // The anchor comes first when it is on an earlier line, or on the same line at the same or a
    // smaller offset; a tie picks the anchor.
    const bool anchorFirst = s.anchor.pos.lineNo < s.other.pos.lineNo ||
                             (s.anchor.pos.lineNo == s.other.pos.lineNo && s.anchor.pos.offset <= s.other.pos.offset);
    return anchorFirst ? std::pair{&s.anchor, &s.other} : std::pair{&s.other, &s.anchor};
}
template <bool Start>
const view::SelectionEnd* selectionEnd(Access& a) {
    const view::Selection& s = a.view->selection();
    // No active selection gives null, which the BLK readers answer as 0.
    if (!s.active) return nullptr;
    const auto ends = selectionEnds(s);
    return Start ? ends.first : ends.second;
}
template <bool Start>
Value readBlockLine(Access& a) {
    const view::SelectionEnd* e = selectionEnd<Start>(a);
    if (!e || !e->pos.line) return {};
    // The display line: rows above it and the rows of its line before its offset.
    view::RowPos r{e->pos.line, e->pos.lineNo, 0};
    // Starts at the line's first row, counted from 1, then adds one for each later row of the same
    // line that starts at or before the end's offset: an end at offset 90, in a line with rows
    // starting at 0, 80 and 160, gets rowsAbove + 2.
    int64_t rows = rowsAbove(a.doc(), e->pos.line) + 1;
    view::RowPos next = r;
    while (a.view->nextRow(next) && next.line == e->pos.line && next.start <= e->pos.offset) ++rows;
    return num(rows);
}
template <bool Start>
Value readBlockColumn(Access& a) {
    const view::SelectionEnd* e = selectionEnd<Start>(a);
    // Column and logical line count from 1, and 0 means no selection.
    return e ? num(e->column + 1) : Value{};
}
template <bool Start>
Value readBlockLogical(Access& a) {
    const view::SelectionEnd* e = selectionEnd<Start>(a);
    return e ? num(int64_t(e->pos.lineNo) + 1) : Value{};
}
Value readBlockMode(Access& a) {
    const view::Selection& s = a.view->selection();
    // 0 with no selection; otherwise the selection kind plus one, so kind 0 reads as 1.
    return num(s.active ? int(s.kind) + 1 : 0);
}
Value readBlockShown(Access& a) { return num(a.view->selection().active); }
Value readShift(Access& a) { return num(a.view->horizontalScroll()); }
Value readViewId(Access& a) { return num(int64_t(a.b.window.viewId())); }

// --- the main window ---------------------------------------------------------------------

template <Bar B>
Value readBar(Access& a) { return num(a.b.window.barShown(B)); }
template <Bar B>
void writeBar(Access& a, const Value& v) {
    // Kept as the window's own toggles keep it, so a later reload of the settings agrees.
    const bool shown = v.number != 0;
    AppSettings& s = a.b.context.settings;
    // The status bar uses the key "StatBar". A toolbar takes its number from its distance to
    // ToolBar1, so ToolBar3 writes "ToolBar3" and ToolBar[2]; this relies on the toolbar values of
    // Bar being consecutive.
    if (B == Bar::StatusBar) {
        a.b.context.store.setIntIfChanged("Options", "StatBar", s.StatBar, shown);
    } else {
        const int n = int(B) - int(Bar::ToolBar1);
        a.b.context.store.setIntIfChanged("Options", "ToolBar" + std::to_string(n + 1), s.ToolBar[size_t(n)], shown);
    }
    // The setting is written before the bar is shown or hidden.
    a.b.window.showBar(B, shown);
}
Value readTileMode(Access& a) { return num(a.b.window.tileMode()); }
// Clamped to 0..2, so 5 sets 2.
void writeTileMode(Access& a, const Value& v) { a.b.window.setTileMode(std::clamp(v.number, 0, 2)); }
Value readMarkList(Access& a) { return num(a.b.window.markListShown()); }
Value readDocumentCount(Access& a) { return num(int64_t(a.b.window.documents().size())); }
Value readMainId(Access& a) { return num(int64_t(a.b.window.mainWindowId())); }
Value readInsert(Access&) { return num(editing::editingShared().insertMode); }
void writeInsert(Access& a, const Value& v) {
    // The shared editing state takes the flag first, then storeInsertMode copies it into the
    // settings.
    editing::editingShared().insertMode = v.number != 0;
    editing::storeInsertMode(editing::editingShared(), a.b.context.settings);
}

// --- computed for reading ----------------------------------------------------------------

Value readHomePath(Access& a) { return textOf(a.b.folders.data, a); }
// These folder texts are converted from UTF-8 to the code page, as the document's path is.
Value readModPath(Access& a) { return textOf(a.b.folders.program, a); }
Value readBackPath(Access& a) { return textOf(a.b.context.settings.BackUpPath, a); }
Value readMirrorPath(Access& a) { return textOf(a.b.context.settings.MirrorPath, a); }
// The character sets are held in the code page already.
Value readCaptions(Access& a) {
    // The two settings are joined with no separator between them.
    return {0, a.b.context.settings.ANKTitle + a.b.context.settings.DBCSTitle};
}
Value readDelimiters(Access& a) {
    return {0, a.b.context.settings.ANKDelimiter + a.b.context.settings.DBCSDelimiter};
}
Value readZero(Access&) { return {}; }   // VARPITCH: the text is always drawn in fixed pitch

// Short aliases keep each table row on one line: W stands for Kind::View and K for Mirror::Colour.
constexpr Kind S = Kind::Setting, D = Kind::Document, W = Kind::View, F = Kind::Frame, C = Kind::Computed;
constexpr Mirror T = Mirror::Truth, N = Mirror::Number, K = Mirror::Colour, X = Mirror::Text;

// Every property but the five every machine shares (TIRNSTATE, PARMA/B, PARMSTRA/B).
const Property kProperties[] = {
    {"ACCCSR", S, "AccCsr", T},          {"ADDEOF", S, "AddEOF", T},
    {"AFTERCSR", S, "EOLOverCsr", T},     {"AUTOIND", D, nullptr, T, readAutoIndent, writeAutoIndent},
    {"AUTOSAVES", S, "AutoSaveSec", N},   {"AUTOSPLIT", S, "AutoSplit", T},
    {"BACKPATH", C, nullptr, T, readBackPath},
    {"BAKCOLOR", S, "BackColor", K},      {"BIGBUTTON", S, "BigButton", T},
    {"BLKBEG", W, nullptr, T, readBlockLine<true>},     {"BLKBEGC", W, nullptr, T, readBlockColumn<true>},
    {"BLKBEGL", W, nullptr, T, readBlockLogical<true>}, {"BLKDISP", W, nullptr, T, readBlockShown},
    {"BLKEND", W, nullptr, T, readBlockLine<false>},    {"BLKENDC", W, nullptr, T, readBlockColumn<false>},
    {"BLKENDL", W, nullptr, T, readBlockLogical<false>}, {"BLKSEL", W, nullptr, T, readBlockMode},
    {"BOXCSR", S, "BoxCursor", T},        {"CALLFILER", S, "CallFiler", T},
    {"CAPTIONSTR", C, nullptr, T, readCaptions},
    {"CHGCOLOR", S, "ChngColor", K},      {"CMODE", S, "C_CppMode", T},
    {"COLS", W, nullptr, T, readCols, writeCols},
    {"COLUMN", W, nullptr, T, readColumn},
    {"CRCOLOR", S, "CRColor", K},         {"CRDISP", S, "CRDisplay", T},
    {"CSRX", W, nullptr, T, readCaretX},  {"CSRY", W, nullptr, T, readCaretY},
    {"CTLCOLOR", S, "CtrlColor", K},
    {"DELIMITERS", C, nullptr, T, readDelimiters},
    {"DELSPACE", S, "DelSpace", T},       {"DISPNUM", S, "LineNumber", T},
    {"DOCNUM", F, nullptr, T, readDocumentCount},
    {"DSPCDISP", S, "DSpcDisplay", T},    {"DSPCIND", D, nullptr, T, readSpaceIndent, writeSpaceIndent},
    {"EOFCOLOR", S, "EOFColor", K},       {"EOFDISP", S, "EOFDisplay", T},
    {"FILENAME", D, nullptr, T, readFileName, writeFileName},
    {"FILETITLE", D, nullptr, T, readFileTitle},
    {"FILETYPE", D, nullptr, T, readFileType, writeFileType},
    {"FILLTAB", S, "FillByTAB", T},       {"FINDOPT", S, "FindOption", X},
    {"FINDSEL", S, "SelectFind", T},      {"FKEYDISP", S, "DispFkey", T},
    {"FREECSR", S, "FreeCursor", T},      {"GREPOPT", S, "GrepOption", X},
    {"HMAINWND", F, nullptr, T, readMainId},
    {"HOMEPATH", C, nullptr, T, readHomePath},
    {"HSCROLL", S, "HScrollBar", T},      {"HWND", W, nullptr, T, readViewId},
    {"INSERT", F, nullptr, T, readInsert, writeInsert},
    {"JUMPMID", S, "JumpCenter", T},      {"KANJICODE", D, nullptr, T, readKanjiCode, writeKanjiCode},
    {"LBKCOLOR", S, "LBakColor", K},      {"LINCOLOR", S, "LnumColor", K},
    {"LINENO", W, nullptr, T, readLineNo}, {"LINENOL", W, nullptr, T, readLogicalLine},
    {"LINEPTR", S, "LinePointer", T},     {"LINESPACE", S, "WideLine", N},
    {"MARKLISTON", F, nullptr, T, readMarkList},
    {"MAXOPEN", S, "Maximized", T},       {"MIRROR", S, "Mirroring", T},
    {"MIRRPATH", C, nullptr, T, readMirrorPath},
    {"MODPATH", C, nullptr, T, readModPath},
    {"MRKCOLOR", S, "MarkColor", K},
    {"PATHNAME", D, nullptr, T, readPathName},
    {"PHYSLINE", S, "NonLogicalLine", T}, {"READONLY", D, nullptr, T, readReadOnly, writeReadOnly},
    {"REPLOPT", S, "ReplOption", X},      {"RETURNCODE", D, nullptr, T, readReturnCode, writeReturnCode},
    {"RULBKCOLOR", S, "GbakColor", K},    {"RULCOLOR", S, "GaugColor", K},
    {"RULER", S, "ColumnGauge", T},       {"SAVEMARK", S, "SaveMarkInfo", T},
    {"SAVEMODE", S, "SaveMode", N},       {"SAVEPLACE", S, "SavePlace", T},
    {"SHIFT", W, nullptr, T, readShift},
    {"SHIFTSEL", S, "ShiftSelect", T},    {"SHOWCHANGE", S, "ShowChange", T},
    {"SOFTTAB", D, nullptr, T, readSoftTab, writeSoftTab},
    {"SPRPOINT", W, nullptr, T, readSplitPoint, writeSplitPoint},
    {"STATBAR", F, nullptr, T, readBar<Bar::StatusBar>, writeBar<Bar::StatusBar>},
    {"TABCOLOR", S, "TABColor", K},       {"TABDISP", S, "TabDisplay", T},
    {"TABS", W, nullptr, T, readTabs, writeTabs},
    {"TEXTMODE", S, "TextMode", N},
    {"TILEMODE", F, nullptr, T, readTileMode, writeTileMode},
    {"TOOLBAR1", F, nullptr, T, readBar<Bar::ToolBar1>, writeBar<Bar::ToolBar1>},
    {"TOOLBAR2", F, nullptr, T, readBar<Bar::ToolBar2>, writeBar<Bar::ToolBar2>},
    {"TOOLBAR3", F, nullptr, T, readBar<Bar::ToolBar3>, writeBar<Bar::ToolBar3>},
    {"TOOLBAR4", F, nullptr, T, readBar<Bar::ToolBar4>, writeBar<Bar::ToolBar4>},
    {"TOOLBAR5", F, nullptr, T, readBar<Bar::ToolBar5>, writeBar<Bar::ToolBar5>},
    {"TOTLINE", D, nullptr, T, readTotalLines},
    {"TRASHBIN", S, "TrashOutGen", N},    {"TXTCOLOR", S, "TextColor", K},
    {"ULNCOLOR", S, "UlinColor", K},      {"UNDERLINE", S, "UnderLine", T},
    {"UNDORESET", S, "UndoReset", T},     {"VARPITCH", C, nullptr, T, readZero},
    {"VSCROLL", S, "VScrollBar", T},
};

// --- mirrors of settings -------------------------------------------------------------------

const SettingKey* settingKeyNamed(std::string_view key) {
    // Searches settingKeys linearly on each access; it gives null for an unknown key, which is
    // what unknownMirroredKeys reports.
    for (const SettingKey& k : settingKeys())
        if (k.key == key) return &k;
    return nullptr;
}

Value readSetting(Access& a, const Property& p, const SettingKey& key) {
    const AppSettings& s = a.b.context.settings;
    // Truth and Number rows both fall through to the integer field.
    switch (p.mirror) {
    case Mirror::Colour: return num(int64_t(colorField(s, key)));
    case Mirror::Text: return {0, stringField(s, key)};
    default: return num(intField(s, key));
    }
}

void writeSetting(Access& a, const Property& p, const SettingKey& key, const Value& v) {
    AppSettings& s = a.b.context.settings;
    SettingsStore& store = a.b.context.store;
    switch (p.mirror) {
    case Mirror::Colour:
        // Only the low 24 bits are kept, so 0x12345678 stores 0x345678; the repaint is left
        // pending for the machine instead of done here.
        store.setColorIfChanged(key.section, key.key, colorField(s, key), Rgb(uint32_t(v.number) & 0xFFFFFF));
        a.m.refreshPending = true;
        break;
    case Mirror::Text: store.setStringIfChanged(key.section, key.key, stringField(s, key), v.text); break;
    // A truth value is stored as 0 or 1, so 5 stores 1.
    case Mirror::Truth: store.setIntIfChanged(key.section, key.key, intField(s, key), v.number != 0); break;
    case Mirror::Number: {
        int n = v.number;
        // The ranges layout and the lists rely on hold for a script's values too.
        if (key.repair == Repair::Clamp || key.repair == Repair::DefaultIfOutside) n = std::clamp(n, key.min, key.max);
        store.setIntIfChanged(key.section, key.key, intField(s, key), n);
        break;
    }
    }
    // Taking effect at once: the windows follow the settings.
    a.b.window.viewOptionsChanged();
}

// Property number -> row, built once from the names.
const Property* propertyRow(int number) {
    static const auto index = [] {
        // Built once on first use: each row goes to the slot findProperty gives its name, and a
        // name findProperty does not know gets no slot, so that row is never reached.
        std::array<const Property*, 128> idx{};
        for (const Property& p : kProperties)
            if (const int n = findProperty(p.name); n >= 0) idx[size_t(n)] = &p;
        return idx;
    }();
    // A number below 0, at or past 128, or in an empty slot gives null, and the callers then
    // answer false.
    return number >= 0 && size_t(number) < index.size() ? index[size_t(number)] : nullptr;
}

bool needsView(Kind kind) { return kind == Kind::Document || kind == Kind::View; }

}  // namespace

bool readEditorProperty(EditorScriptBuiltins& b, ScriptMachine& m, int property) {
    const Property* p = propertyRow(property);
    if (!p) return false;
    // b.view() also points the line handles at the active document and commits typed text before
    // any reader runs.
    Access a{b, m, b.view()};
    // The result kind follows the shared property table's type for this number, not the row's
    // kind.
    const bool text = propertyTable()[size_t(property)].type == ValueType::String;
    Value v;
    if (p->kind == Kind::Setting) {
        // A key missing from settingKeys leaves v empty, so the read answers 0 or ""; a Document
        // or View row with no view does the same.
        if (const SettingKey* key = settingKeyNamed(p->settingKey)) v = readSetting(a, *p, *key);
    } else if (a.view || !needsView(p->kind)) {
        v = p->read(a);
    }
    if (text) m.setResultText(v.text);
    else m.setResult(v.number);
    // Answers true even when nothing was read, because the number belongs to the editor.
    return true;
}

bool writeEditorProperty(EditorScriptBuiltins& b, ScriptMachine& m, int property, uint32_t value) {
    const Property* p = propertyRow(property);
    if (!p) return false;
    // Read-only properties take nothing: assigning to one changes nothing.
    Access a{b, m, b.view()};
    Value v;
    // For a string property, value is passed to readText to get the text; when that fails, an
    // error box is shown and true is returned with nothing written.
    if (propertyTable()[size_t(property)].type == ValueType::String) {
        std::string_view t;
        if (!m.readText(value, t)) {
            m.host().messageBox(str(kMsgIllegalMemoryAccess), str(kMsgCaption), MbOk | MbIconExclamation);
            return true;
        }
        v.text = std::string(t);
    } else {
        // Numbers keep their bits, so 0xFFFFFFFF becomes -1.
        v.number = int32_t(value);
    }
    if (p->kind == Kind::Setting) {
        if (const SettingKey* key = settingKeyNamed(p->settingKey)) writeSetting(a, *p, *key, v);
    } else if (p->write && (a.view || !needsView(p->kind))) {
        p->write(a, v);
    }
    return true;
}

// For tests: every property the editor answers.
std::vector<std::string> editorPropertyNames() {
    std::vector<std::string> names;
    for (const Property& p : kProperties) names.emplace_back(p.name);
    return names;
}

// For tests: the settings keys the mirrors name that the settings table lacks.
std::vector<std::string> unknownMirroredKeys() {
    std::vector<std::string> missing;
    // Collects, in table order, each Setting row's key that settingKeyNamed cannot find.
    for (const Property& p : kProperties)
        if (p.kind == Kind::Setting && !settingKeyNamed(p.settingKey)) missing.emplace_back(p.settingKey);
    return missing;
}

}  // namespace tirn::script::editor
