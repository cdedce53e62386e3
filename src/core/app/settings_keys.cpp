/*
 * Builds, once, the table that ties every INI section and key to a field of AppSettings, together
 * with its defaults for code-page-932 and other systems, a repair rule, a length limit and when it
 * is written. Each row carries a slot: a locator function plus an index, typed by a ValueKind
 * derived from the field's C++ type, so the typed accessors below can reach that field in any
 * record. Rows are chained through the Row builder and grouped by section in the add helpers;
 * settingKeys() exposes the finished table, findSettingKey searches it and defaultText resolves a
 * row's text default for an environment.
 */
#include "core/app/settings_keys.h"

#include <cassert>
#include <iterator>
#include <type_traits>
#include <utility>

#include "core/app/ansi_text.h"
#include "core/app/ini_file.h"
#include "core/app/settings_load.h"

namespace tirn {

namespace {

// Resolved at compile time. Rgb is std::uint32_t, a distinct type from int, so colours get their
// own kind. Any other field type fails the static_assert, so a row can never carry a kind that
// does not match its field.
template <class T> constexpr ValueKind kindOf() {
    if constexpr (std::is_same_v<T, int>) return ValueKind::Int;
    else if constexpr (std::is_same_v<T, std::string>) return ValueKind::String;
    else if constexpr (std::is_same_v<T, Rgb>) return ValueKind::Color;
    else {
        static_assert(std::is_same_v<T, FontSpec>, "a setting is int, string, Rgb or FontSpec");
        return ValueKind::Font;
    }
}

// Slots: a plain field, a field of a file type's set, an element of an array
// field, a field of a help entry. The kind follows from the field's type.
template <auto M> void* plainAt(AppSettings& s, int) { return &(s.*M); }
// These locators turn a record and the slot's index into the address of one field; the index picks
// the file type, array element or help entry and must lie inside that array. plainAt ignores its
// index.
template <auto M> void* typeAt(AppSettings& s, int i) { return &(s.types[size_t(i)].*M); }
template <auto M> void* elemAt(AppSettings& s, int i) { return &(s.*M)[size_t(i)]; }
template <auto M> void* helpAt(AppSettings& s, int i) { return &(s.Help[size_t(i)].*M); }

// The field's type is deduced from the member pointer, so the kind cannot disagree with the field.
// The index is unused and set to 0.
template <auto M> SettingSlot field() {
    using T = std::remove_cvref_t<decltype(std::declval<AppSettings&>().*M)>;
    return {&plainAt<M>, 0, kindOf<T>()};
}
template <auto M> SettingSlot typeField(int type) {
    using T = std::remove_cvref_t<decltype(std::declval<FileTypeSettings&>().*M)>;
    return {&typeAt<M>, type, kindOf<T>()};
}
// The kind comes from the array's value_type: MenuItem gives String, MenuAdd gives Int and
// KeyColor gives Color.
template <auto M> SettingSlot element(int i) {
    using T = typename std::remove_cvref_t<decltype(std::declval<AppSettings&>().*M)>::value_type;
    return {&elemAt<M>, i, kindOf<T>()};
}
// Every HelpEntry member is a std::string, so the kind is fixed rather than deduced.
template <auto M> SettingSlot helpField(int i) {
    return {&helpAt<M>, i, ValueKind::String};
}

// One row of the table, written as: row(section, key, slot).def(...).clamp(...)...
struct Row {
    // The key being filled in; callers chain setters on a temporary Row and then take .k.
    SettingKey k;
    Row(std::string section, std::string key, SettingSlot slot) {
        k.section = std::move(section);
        k.key = std::move(key);
        k.slot = slot;
        // For font rows the integer defaults are zeroed here; addFonts sets them afterwards with
        // def(16, 18).
        if (slot.kind == ValueKind::Font) k.defInt = k.defInt932 = 0;
    }
    // The &&-qualified setters work on the temporary and move it on, so a whole chain ends in one
    // SettingKey without copies. A one-argument form sets both code pages alike; in two-argument
    // forms the code-page-932 value comes second.
    Row&& def(int v) && { k.defInt = k.defInt932 = v; return std::move(*this); }
    Row&& def(int other, int cp932) && { k.defInt = other; k.defInt932 = cp932; return std::move(*this); }
    Row&& text(std::string t) && { k.defText = k.defText932 = std::move(t); return std::move(*this); }
    Row&& text(std::string other, std::string cp932) && {
        k.defText = std::move(other);
        k.defText932 = std::move(cp932);
        return std::move(*this);
    }
    // A nonzero id wins over any text() default, because defaultText checks the id first.
    Row&& stringId(int id) && { k.defStringId = id; return std::move(*this); }
    // Names another key whose value serves as this key's default; the user types' TAB rows use
    // DefaultTAB.
    Row&& from(std::string key) && { k.defFromKey = std::move(key); return std::move(*this); }
    Row&& clamp(int lo, int hi) && { return std::move(*this).rule(Repair::Clamp, lo, hi); }
    // lo and hi default to 0 for rules that need no range, such as FolderSlash.
    Row&& rule(Repair r, int lo = 0, int hi = 0) && {
        k.repair = r;
        k.min = lo;
        k.max = hi;
        return std::move(*this);
    }
    Row&& atExit() && { k.when = WriteWhen::AtExit; return std::move(*this); }
    // Rows marked this way are read but not written from this table; the user menus below are
    // written by their owner.
    Row&& readOnly() && { k.when = WriteWhen::ReadOnly; return std::move(*this); }
    Row&& maxLength(size_t n) && { k.maxLength = n; return std::move(*this); }
};

// The plain on/off switches of section Options: key, field, default, and the
// default on a code-page-932 system where it differs.
struct OptionSwitch {
    const char* key;
    // Pointer to the int field that the switch reads into.
    int AppSettings::*member;
    int def;
    int def932 = -1;   // -1: as def
};
using A = AppSettings;
// Each entry becomes one Options row in addOptions, in this order.
constexpr OptionSwitch kOptionSwitches[] = {
    {"EOLOverCsr", &A::EOLOverCsr, 1}, {"FreeCursor", &A::FreeCursor, 0},
    {"FillByTAB", &A::FillByTAB, 0},   {"DelSpace", &A::DelSpace, 0},
    {"JumpCenter", &A::JumpCenter, 1}, {"SelectFind", &A::SelectFind, 1},
    {"ShiftSelect", &A::ShiftSelect, 1}, {"RemoveSpc", &A::RemoveSpc, 1},
    {"C_CppMode", &A::C_CppMode, 1},   {"DragDrop", &A::DragDrop, 1},
    // EUC-JP is a native Japanese encoding on Unix (dictionaries, old sources,
    // mail): a Japanese system recognises it by default.
    {"EUCRead", &A::EUCRead, 0, 1},    {"JISRead", &A::JISRead, 1},
    {"UTF8Read", &A::UTF8Read, 1},     {"SaveRead", &A::SaveRead, 1},
    {"ShiftJIS", &A::ShiftJIS, 1},     {"Maximized", &A::Maximized, 1},
    {"SavePlace", &A::SavePlace, 1},   {"FixWindow", &A::FixWindow, 0},
    {"Remember", &A::Remember, 1},     {"UndoReset", &A::UndoReset, 1},
    {"ShowWall", &A::ShowWall, 0},     {"CallFiler", &A::CallFiler, 0},
    {"RelCreate", &A::RelCreate, 1},   {"AddEOF", &A::AddEOF, 0},
    {"Mirroring", &A::Mirroring, 0},   {"SaveMarkInfo", &A::SaveMarkInfo, 1},
    {"LineNumber", &A::LineNumber, 1}, {"NonLogicalLine", &A::NonLogicalLine, 0},
    {"ColumnGauge", &A::ColumnGauge, 1}, {"TabDisplay", &A::TabDisplay, 1},
    {"DSpcDisplay", &A::DSpcDisplay, 1}, {"CRDisplay", &A::CRDisplay, 1},
    {"EOFDisplay", &A::EOFDisplay, 1}, {"UnderLine", &A::UnderLine, 0},
    {"BoxCursor", &A::BoxCursor, 0},   {"LinePointer", &A::LinePointer, 1},
    {"ShowChange", &A::ShowChange, 1}, {"HScrollBar", &A::HScrollBar, 0},
    {"VScrollBar", &A::VScrollBar, 1}, {"StatBar", &A::StatBar, 1},
    {"BigButton", &A::BigButton, 0},   {"DispFkey", &A::DispFkey, 0},
    {"Accell", &A::Accell, 1},
};
// The slot index is the position in kOptionSwitches, so this one locator serves every switch.
void* optionSwitchAt(AppSettings& s, int i) { return &(s.*kOptionSwitches[i].member); }

// The largest 32-bit int; as an upper clamp bound it leaves the value effectively unlimited.
constexpr int kBig = 0x7FFFFFFF;
// With red in the low byte, rgb(0, 0, 192) is 192 << 16 = 0x00C00000.
constexpr Rgb kKeywordBlue = rgb(0, 0, 192);

// The key prefixes of the per-type switches: generic has none, C "C", HTML "H", user n "U"+n.
std::string switchPrefix(int type) {
    if (type == 0) return "";
    if (type == 1) return "C";
    if (type == 2) return "H";
    return "U" + std::to_string(type - 2);
}

// User type n has index n + 2, so User1 is 3 and User10 is 12. The user TAB rows have no default
// of their own and take DefaultTAB's value.
void addFileTypeTabsAndColumns(std::vector<SettingKey>& t) {
    using F = FileTypeSettings;
    t.push_back(Row("Settings", "DefaultTAB", typeField<&F::TAB>(0)).def(8).clamp(1, 16).k);
    t.push_back(Row("Settings", "C_CppTAB", typeField<&F::TAB>(1)).def(4).clamp(1, 16).k);
    t.push_back(Row("Settings", "HTMLTAB", typeField<&F::TAB>(2)).def(4).clamp(1, 16).k);
    // The loop interleaves each user type's TAB and Column rows, and that is their order in the
    // table.
    for (int n = 1; n <= 10; ++n) {
        std::string user = "User" + std::to_string(n);
        t.push_back(Row("Settings", user + "TAB", typeField<&F::TAB>(n + 2))
                        .from("DefaultTAB").clamp(1, 16).k);
        t.push_back(Row("Settings", user + "Column", typeField<&F::Column>(n + 2))
                        .def(80).clamp(0, 4096).k);
    }
    // Wraps at 256 columns by default, but at 80 on a code-page-932 system.
    t.push_back(Row("Settings", "DefaultColumn", typeField<&F::Column>(0)).def(256, 80).clamp(0, 4096).k);
    t.push_back(Row("Settings", "C_CppColumn", typeField<&F::Column>(1)).def(256).clamp(0, 4096).k);
    t.push_back(Row("Settings", "HTMLColumn", typeField<&F::Column>(2)).def(256).clamp(0, 4096).k);
}

// The key is the prefix plus the switch name, except for generic spellings. For example, AutoI
// gives "AutoInd" for generic, "CAutoI" for C and "U1AutoI" for User1; NoWordWrap gives
// "NoWordWrap", "CNoWordWrap" and "HNoWordWrap".
void addFileTypeSwitches(std::vector<SettingKey>& t) {
    using F = FileTypeSettings;
    for (int type = 0; type < kFileTypeCount; ++type) {
        const std::string p = switchPrefix(type);
        // The generic type spells its switches out; the others abbreviate.
        const bool generic = type == 0;
        // Auto indent defaults on only for types 0 and 1, generic and C source.
        t.push_back(Row("Options", generic ? "AutoInd" : p + "AutoI", typeField<&F::AutoI>(type))
                        .def(type <= 1 ? 1 : 0).k);
        t.push_back(Row("Options", p + "NoWordWrap", typeField<&F::NoWordWrap>(type)).k);
        if (type != 1)  // C source has no key: it never auto-formats
            t.push_back(Row("Options", p + "NoWrap", typeField<&F::NoWrap>(type)).k);
        t.push_back(Row("Options", generic ? "DSpcInd" : p + "DSpcI", typeField<&F::DSpcI>(type)).k);
        t.push_back(Row("Options", generic ? "SoftTAB" : p + "SoftT", typeField<&F::SoftT>(type)).k);
        t.push_back(Row("Options", p + "IMEState", typeField<&F::IMEState>(type)).k);
    }
}

void addFileTypeNames(std::vector<SettingKey>& t) {
    using F = FileTypeSettings;
    t.push_back(Row("Others", "DefExt", typeField<&F::Ext>(0)).text("*.txt;*.*").k);
    // The generic type's display name comes from the built-in string table, so it follows the
    // interface language.
    t.push_back(Row("Others", "DefCmt", typeField<&F::Cmt>(0)).stringId(46).k);
    t.push_back(Row("Others", "C_Ext", typeField<&F::Ext>(1)).text("*.c;*.cpp;*.h;*.hpp").k);
    t.push_back(Row("Others", "C_Cmt", typeField<&F::Cmt>(1)).text("C/C++").k);
    t.push_back(Row("Others", "HTML_Ext", typeField<&F::Ext>(2)).text("*.html;*.htm").k);
    t.push_back(Row("Others", "HTML_Cmt", typeField<&F::Cmt>(2)).text("HTML").k);
    for (int n = 1; n <= 10; ++n) {
        std::string user = "User" + std::to_string(n);
        t.push_back(Row("Others", user + "Ext", typeField<&F::Ext>(n + 2)).k);
        t.push_back(Row("Others", user + "Cmt", typeField<&F::Cmt>(n + 2)).k);
    }
}

void addSettings(std::vector<SettingKey>& t) {
    const char* S = "Settings";
    // Moves the finished key out of the temporary Row into the table.
    auto add = [&](Row&& r) { t.push_back(std::move(r.k)); };
    // Out-of-range values go to the DefaultIfOutside repair instead of being clamped.
    add(Row(S, "Language", field<&A::Language>()).rule(Repair::DefaultIfOutside, 0, 2));
    add(Row(S, "MultiInstance", field<&A::MultiInstance>()));
    add(Row(S, "MRUFiles", field<&A::MRUFiles>()).def(4).clamp(1, 16));
    add(Row(S, "Resident", field<&A::Resident>()));
    add(Row(S, "SaveProject", field<&A::SaveProject>()));
    add(Row(S, "AccMode", field<&A::AccMode>()).def(1).clamp(0, 1));
    add(Row(S, "AccRpt", field<&A::AccRpt>()).def(30).clamp(0, 1000));
    add(Row(S, "AccCsr", field<&A::AccCsr>()));
    add(Row(S, "CsrBegin", field<&A::CsrBegin>()).def(300).clamp(0, kBig));
    // CsrInt has a lower bound of 1, unlike CsrBegin's 0.
    add(Row(S, "CsrInt", field<&A::CsrInt>()).def(40).clamp(1, kBig));
    add(Row(S, "TwoMenu", field<&A::TwoMenu>()).def(1));
    add(Row(S, "TwoDelay", field<&A::TwoDelay>()).def(500).clamp(0, kBig));
    add(Row(S, "KeyDefinition", field<&A::KeyDefinition>()).text("Tirn.KEY"));
    add(Row(S, "TsrScript", field<&A::TsrScript>()));
    add(Row(S, "FindOption", field<&A::FindOption>()).text("I"));
    add(Row(S, "ReplOption", field<&A::ReplOption>()).text("G"));
    add(Row(S, "GrepOption", field<&A::GrepOption>()).text("RI"));
    add(Row(S, "AutoSplitCol", field<&A::AutoSplitCol>()).def(73).clamp(8, 256));
    add(Row(S, "UndoLimit", field<&A::UndoLimit>()).def(1024).clamp(0, 65535));
    add(Row(S, "TrashOutGen", field<&A::TrashOutGen>()).def(3).clamp(0, 99));
    add(Row(S, "AutoSaveSec", field<&A::AutoSaveSec>()).def(200).clamp(0, 3600));
    add(Row(S, "SaveMode", field<&A::SaveMode>()).clamp(0, 2));
    add(Row(S, "TextMode", field<&A::TextMode>()).clamp(0, 2));
    add(Row(S, "OrgCR", field<&A::OrgCR>()).def(1));
    // FolderSlash keeps the trailing "/" that the record requires of non-empty paths.
    add(Row(S, "BackUpPath", field<&A::BackUpPath>()).rule(Repair::FolderSlash));
    add(Row(S, "MirrorPath", field<&A::MirrorPath>()).rule(Repair::FolderSlash));
    add(Row(S, "RollTimer", field<&A::RollTimer>()).def(101).clamp(1, kBig).atExit());
    add(Row(S, "WideLine", field<&A::WideLine>()).clamp(0, 16));
    add(Row(S, "FkeyMode", field<&A::FkeyMode>()).clamp(0, 1));
    add(Row(S, "Header", field<&A::Header>()).text("&n"));
    add(Row(S, "Footer", field<&A::Footer>()).text("- &p -"));
    add(Row(S, "HeadAlign", field<&A::HeadAlign>()).def(2).clamp(0, 2));
    add(Row(S, "FootAlign", field<&A::FootAlign>()).def(1).clamp(0, 2));
    add(Row(S, "PackPrint", field<&A::PackPrint>()));
    add(Row(S, "PrintLine", field<&A::PrintLine>()));
    add(Row(S, "PrintSpacing", field<&A::PrintSpacing>()).clamp(0, 24));
    add(Row(S, "PrintTop", field<&A::PrintTop>()).def(15));
    add(Row(S, "PrintBottom", field<&A::PrintBottom>()).def(15));
    add(Row(S, "PrintLeft", field<&A::PrintLeft>()).def(10));
    add(Row(S, "PrintRight", field<&A::PrintRight>()).def(5));
    add(Row(S, "InitialDir", field<&A::InitialDir>()).atExit());
    // The six window rows default to kNoStoredValue, so an INI that never stored them is told
    // apart from any real coordinate.
    add(Row(S, "MainShowCmd", field<&A::MainShowCmd>()).def(kNoStoredValue).atExit());
    add(Row(S, "MainRectTop", field<&A::MainRectTop>()).def(kNoStoredValue).atExit());
    add(Row(S, "MainRectBot", field<&A::MainRectBot>()).def(kNoStoredValue).atExit());
    add(Row(S, "MainRectLeft", field<&A::MainRectLeft>()).def(kNoStoredValue).atExit());
    add(Row(S, "MainRectRight", field<&A::MainRectRight>()).def(kNoStoredValue).atExit());
    add(Row(S, "ShowMarkList", field<&A::ShowMarkList>()).def(kNoStoredValue).atExit());
    add(Row(S, "MarkBarWidth", field<&A::MarkBarWidth>()));
    add(Row(S, "MarkBarHeight", field<&A::MarkBarHeight>()));
    // -1 is the default for both FileCX and FileCY.
    add(Row(S, "FileCX", field<&A::FileCX>()).def(-1));
    add(Row(S, "FileCY", field<&A::FileCY>()).def(-1));
    add(Row(S, "AddBOM", field<&A::AddBOM>()).def(1));
    add(Row(S, "SortString", field<&A::SortString>()));
    add(Row(S, "SortAfter", field<&A::SortAfter>()));
    add(Row(S, "SortBoxKey", field<&A::SortBoxKey>()));
    add(Row(S, "SortIgnore", field<&A::SortIgnore>()));
    add(Row(S, "ShellOption", field<&A::ShellOption>()));
    // The user menus are written with the data file by their owner, not from here.
    for (int m = 0; m < 5; ++m) {
        std::string base = "Menu" + std::to_string(m);
        add(Row(S, base + "Item", element<&A::MenuItem>(m)).readOnly());
        add(Row(S, base + "Add", element<&A::MenuAdd>(m)).readOnly());
    }
}

// The switch rows are built without Row. Apart from section, key, slot and defaults, they keep
// what a plain SettingKey starts with.
void addOptions(std::vector<SettingKey>& t) {
    const char* O = "Options";
    auto add = [&](Row&& r) { t.push_back(std::move(r.k)); };
    add(Row(O, "InsertMode", field<&A::InsertMode>()).def(1).atExit());
    add(Row(O, "AutoSplit", field<&A::AutoSplit>()).atExit());
    for (int i = 0; i < int(std::size(kOptionSwitches)); ++i) {
        SettingKey k;
        k.section = O;
        k.key = kOptionSwitches[i].key;
        k.slot = {&optionSwitchAt, i, ValueKind::Int};
        const OptionSwitch& o = kOptionSwitches[i];
        k.defInt = o.def;
        // The -1 sentinel makes def932 fall back to def. For example, EUCRead gives 0 elsewhere
        // and 1 on code page 932; the rest are equal.
        k.defInt932 = o.def932 < 0 ? o.def : o.def932;
        t.push_back(std::move(k));
    }
    // ToolBar1..ToolBar5 map to elements 0..4.
    for (int i = 0; i < 5; ++i)
        add(Row(O, "ToolBar" + std::to_string(i + 1), element<&A::ToolBar>(i)).def(1));
}

// Defaults are passed through int. Every rgb value is below 2^24, so the conversion keeps it
// exactly; for example, rgb(127, 0, 0) is 0x7F.
void addColors(std::vector<SettingKey>& t) {
    const char* C = "Colors";
    auto add = [&](Row&& r) { t.push_back(std::move(r.k)); };
    // Black and white pass through repair rules that map them to the system's text and window
    // colours.
    add(Row(C, "TextColor", field<&A::TextColor>()).def(int(rgb(0, 0, 0))).rule(Repair::BlackIsSystemText));
    add(Row(C, "BackColor", field<&A::BackColor>()).def(int(rgb(255, 255, 255))).rule(Repair::WhiteIsSystemWindow));
    add(Row(C, "MarkColor", field<&A::MarkColor>()).def(int(rgb(127, 0, 0))));
    add(Row(C, "EOFColor", field<&A::EOFColor>()).def(int(rgb(127, 127, 127))));
    add(Row(C, "CRColor", field<&A::CRColor>()).def(int(rgb(127, 127, 127))));
    add(Row(C, "TABColor", field<&A::TABColor>()).def(int(rgb(192, 192, 192))));
    add(Row(C, "CtrlColor", field<&A::CtrlColor>()).def(int(rgb(192, 0, 192))));
    add(Row(C, "LnumColor", field<&A::LnumColor>()).def(int(rgb(0, 0, 127))));
    add(Row(C, "LBakColor", field<&A::LBakColor>()).def(int(rgb(192, 192, 192))).rule(Repair::WhiteIsSystemWindow));
    add(Row(C, "GaugColor", field<&A::GaugColor>()).def(int(rgb(0, 0, 127))));
    add(Row(C, "GbakColor", field<&A::GbakColor>()).def(int(rgb(192, 192, 192))));
    add(Row(C, "UlinColor", field<&A::UlinColor>()).def(int(rgb(0, 0, 192))));
    add(Row(C, "ChngColor", field<&A::ChngColor>()).def(int(rgb(192, 0, 192))));
    add(Row(C, "URLColor", field<&A::URLColor>()).def(int(rgb(0, 0, 192))));
    add(Row(C, "HTMLColor", field<&A::HTMLColor>()).def(int(rgb(127, 0, 127))).readOnly());
    // Indexing the hex-digit literal by g makes the names Key0Color..KeyFColor; for example, g =
    // 10 gives "KeyAColor".
    for (int g = 0; g < 16; ++g)
        add(Row(C, std::string("Key") + "0123456789ABCDEF"[g] + "Color", element<&A::KeyColor>(g))
                .def(int(kKeywordBlue)));
}

void addFonts(std::vector<SettingKey>& t) {
    const char* F = "Fonts";
    auto add = [&](Row&& r) { t.push_back(std::move(r.k)); };
    // The text gives the face and def the height, with the code-page-932 value second.
    add(Row(F, "TextFont", field<&A::TextFont>()).text("MS Sans Serif", "FixedSys").def(16, 18));
    add(Row(F, "TextFontUC", field<&A::TextFontUC>()));
    // Written in UTF-8 because defaultText converts every default to the ANSI code page.
    add(Row(F, "PrintFont", field<&A::PrintFont>())
            .text("MS Sans Serif", "\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF")
            .def(16, 18));  // the double-byte "ＭＳ ゴシック"
    add(Row(F, "PrintFontUC", field<&A::PrintFontUC>()));
    // An empty face means the desktop's own GUI font; a saved choice is restored.
    add(Row(F, "StatBarFont", field<&A::StatBarFont>()));
}

void addOthers(std::vector<SettingKey>& t) {
    const char* O = "Others";
    auto add = [&](Row&& r) { t.push_back(std::move(r.k)); };
    add(Row(O, "CurrProj", field<&A::CurrProj>()));
    add(Row(O, "MRUHead", field<&A::MRUHead>()));
    add(Row(O, "MRUSort", field<&A::MRUSort>()).def(2));
    add(Row(O, "CmpRange", field<&A::CmpRange>()).def(100));
    add(Row(O, "CmpMatch", field<&A::CmpMatch>()).def(3));
    add(Row(O, "GrepDir", field<&A::GrepDir>()));
    add(Row(O, "GrepMask", field<&A::GrepMask>()).text("*.*"));
    add(Row(O, "AddStr", field<&A::AddStr>()));
    add(Row(O, "BarFile", field<&A::BarFile>()).def(0x0000AD27));
    // The mask exceeds INT_MAX, so it is cast to int; the stored value is negative but keeps the
    // same 32 bits.
    add(Row(O, "BarEdit", field<&A::BarEdit>()).def(int(0xE38FDA73u)));
    add(Row(O, "BarFind", field<&A::BarFind>()).def(0x0009CE7D));
    add(Row(O, "BarTool", field<&A::BarTool>()).def(0x00017E73));
    add(Row(O, "BarWindow", field<&A::BarWindow>()).def(0x000007C4));
    // These defaults come from the string table in the environment's interface language, converted
    // to its code page.
    add(Row(O, "ANKDelimiter", field<&A::ANKDelimiter>()).stringId(13));
    add(Row(O, "DBCSDelimiter", field<&A::DBCSDelimiter>()).stringId(14));
    add(Row(O, "ANKOida", field<&A::ANKOida>()).stringId(15));
    add(Row(O, "ANKBura", field<&A::ANKBura>()).stringId(16));
    add(Row(O, "DBCSOida", field<&A::DBCSOida>()).stringId(17));
    add(Row(O, "DBCSBura", field<&A::DBCSBura>()).stringId(18));
    add(Row(O, "ANKTitle", field<&A::ANKTitle>()).stringId(11));
    add(Row(O, "DBCSTitle", field<&A::DBCSTitle>()).stringId(10));
    add(Row(O, "LHAA", field<&A::LHAA>()).text("LHA a %1 @%2"));
    add(Row(O, "LHAX", field<&A::LHAX>()).text("LHA x %1 %2"));
    // The doubled backslashes are C++ escapes; the default text holds single ones.
    add(Row(O, "ZIPA", field<&A::ZIPA>()).text("\\Program Files\\Winzip\\Winzip32.exe -a %1 @%2"));
    add(Row(O, "ZIPX", field<&A::ZIPX>()).text("\\Program Files\\Winzip\\Winzip32.exe %1"));
    add(Row(O, "ZIPDOS", field<&A::ZIPDOS>()));
    add(Row(O, "LZHDOS", field<&A::LZHDOS>()).def(1));
    add(Row(O, "MailPrg", field<&A::MailPrg>()));
    add(Row(O, "URLPrg", field<&A::URLPrg>()));
    add(Row(O, "OpenURL", field<&A::OpenURL>()));
    add(Row(O, "SpAm", field<&A::SpAm>()).def(1));
    add(Row(O, "SpBr", field<&A::SpBr>()).def(1));
    // Help1..Help9 and, as '0'+10 is ':', "Help:" for the tenth.
    for (int i = 0; i < 10; ++i) {
        // Entry i of Help gets base "Help" followed by '1' + i.
        std::string base = std::string("Help") + char('1' + i);
        add(Row(O, base, helpField<&HelpEntry::File>(i)));
        add(Row(O, base + "Cmt", helpField<&HelpEntry::Cmt>(i)));
        add(Row(O, base + "Ext", helpField<&HelpEntry::Ext>(i)));
    }
}

// The call order is the row order of settingKeys(), and findSettingKey returns the first row that
// matches.
std::vector<SettingKey> buildTable() {
    std::vector<SettingKey> t;
    addFileTypeTabsAndColumns(t);  // first: user types default to DefaultTAB
    addSettings(t);
    addFileTypeSwitches(t);
    addOptions(t);
    addColors(t);
    addFileTypeNames(t);
    addOthers(t);
    addFonts(t);
    // BarState may grow to 1 << 20 = 1,048,576 bytes.
    t.push_back(Row("General", "BarState", field<&AppSettings::BarState>())
                    .atExit().maxLength(1 << 20).k);
    return t;
}

}  // namespace

// A function-local static, built on the first call and thread-safe since C++11. The returned
// reference stays valid for the rest of the program.
const std::vector<SettingKey>& settingKeys() {
    static const std::vector<SettingKey> table = buildTable();
    return table;
}

// A linear scan comparing both names without regard to ASCII case, so "settings"/"language" finds
// the Language row. Returns nullptr when nothing matches.
const SettingKey* findSettingKey(std::string_view section, std::string_view key) {
    for (const SettingKey& k : settingKeys())
        if (iniNameEquals(k.section, section) && iniNameEquals(k.key, key)) return &k;
    return nullptr;
}

// The assert guards the cast only in builds without NDEBUG. The kind always matches the field
// because the slot builders derive it from the field's type. The reference points into s.
int& intField(AppSettings& s, const SettingKey& k) {
    assert(k.slot.kind == ValueKind::Int);
    return *static_cast<int*>(k.slot.locate(s, k.slot.index));
}
std::string& stringField(AppSettings& s, const SettingKey& k) {
    assert(k.slot.kind == ValueKind::String);
    return *static_cast<std::string*>(k.slot.locate(s, k.slot.index));
}
Rgb& colorField(AppSettings& s, const SettingKey& k) {
    assert(k.slot.kind == ValueKind::Color);
    return *static_cast<Rgb*>(k.slot.locate(s, k.slot.index));
}
FontSpec& fontField(AppSettings& s, const SettingKey& k) {
    assert(k.slot.kind == ValueKind::Font);
    return *static_cast<FontSpec*>(k.slot.locate(s, k.slot.index));
}

// A string id takes precedence; otherwise the code-page-932 text is used on a 932 system and the
// other text elsewhere. Either way the UTF-8 default is converted to the environment's ANSI code
// page, because the record holds the INI's bytes.
std::string defaultText(const SettingKey& k, const SettingsEnvironment& env) {
    if (k.defStringId)
        return utf8ToAnsi(StringTable::builtIn(env.language).text(k.defStringId), env.ansiCodePage);
    return utf8ToAnsi(env.ansiCodePage == 932 ? k.defText932 : k.defText, env.ansiCodePage);
}

// The constructor has already filled in defaults for SettingsEnvironment{}; applyDefaults then
// replaces them with those for env.
AppSettings defaultSettings(const SettingsEnvironment& env) {
    AppSettings s;
    applyDefaults(s, env);
    return s;
}

}  // namespace tirn
