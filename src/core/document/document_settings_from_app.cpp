// DocumentSettings from AppSettings and from the editor's INI.
#include "core/document/document_settings_from_app.h"

#include <sys/stat.h>

#include <cstdlib>

#include "core/app/data_folder.h"
#include "core/app/settings_store.h"
#include "core/app/userdata/user_data.h"
#include "core/platform/system_locale.h"
#include "core/platform/user_folder.h"

namespace tirn {

namespace {

// inhibitAlways forces inhibitAutoFormat on whatever the stored NoWrap says; the C source type
// passes true.
DocumentTypeSettings typeFrom(const FileTypeSettings& t, bool inhibitAlways) {
    DocumentTypeSettings d;
    d.patterns = t.Ext;
    d.editing.tabWidth = t.TAB;
    d.editing.wrapColumn = t.Column;
    d.editing.autoIndent = t.AutoI != 0;
    d.editing.noWordWrap = t.NoWordWrap != 0;
    d.editing.multibyteSpaceIndent = t.DSpcI != 0;
    d.editing.softTab = t.SoftT != 0;
    d.editing.imeState = t.IMEState;
    d.editing.inhibitAutoFormat = inhibitAlways || t.NoWrap != 0;
    return d;
}

}  // namespace

// Same as the full overload, with default-constructed keyword tables.
DocumentSettings documentSettingsFrom(const AppSettings& a, int ansiCodePage) {
    return documentSettingsFrom(a, ansiCodePage, userdata::KeywordTables{});
}

DocumentSettings documentSettingsFrom(const AppSettings& a, int ansiCodePage, const userdata::KeywordTables& keywords) {
    DocumentSettings s = DocumentSettings::defaults(ansiCodePage);
    // Keeps the copy loop's index inside both arrays.
    static_assert(std::tuple_size_v<decltype(s.keywordPatterns)> == userdata::kKeywordGroups);
    for (size_t g = 0; g < s.keywordPatterns.size(); ++g) s.keywordPatterns[g] = keywords.groups[g].patterns;
    for (size_t i = 0; i < s.userPatterns.size(); ++i) s.userPatterns[i] = a.Help[i].Ext;
    s.genericType = typeFrom(a.type(FileType::Generic), false);
    s.cSource = typeFrom(a.type(FileType::CSource), true);
    s.html = typeFrom(a.type(FileType::Html), false);
    // User types are read from a.types starting at FileType::User1, ten in a row.
    for (int i = 0; i < 10; ++i) s.userTypes[size_t(i)] = typeFrom(a.types[size_t(int(FileType::User1) + i)], false);
    // Stored values outside 0..2 fall back: SaveMode to None, and TextMode to CRLF, so a stored
    // TextMode of 5 gives CRLF.
    s.saveMode = SpaceConversion(a.SaveMode >= 0 && a.SaveMode <= 2 ? a.SaveMode : 0);
    s.textMode = a.TextMode >= 0 && a.TextMode <= 2 ? fromStoredNumber<ReturnCode>(a.TextMode) : ReturnCode::CRLF;
    s.keepReturnCode = a.OrgCR != 0;
    s.saveMarkInfo = a.SaveMarkInfo != 0;
    s.addEof = a.AddEOF != 0;
    s.deleteTrailingSpace = a.DelSpace != 0;
    s.backupGenerations = a.TrashOutGen;
    // Folders as the user typed them: "~" is the home folder.
    const char* home = std::getenv("HOME");
    s.backupPath = expandFolderSetting(a.BackUpPath, home);
    s.createRelativeFolder = a.RelCreate != 0;
    s.mirroring = a.Mirroring != 0;
    s.mirrorPath = expandFolderSetting(a.MirrorPath, home);
    s.undoReset = a.UndoReset != 0;
    s.addBom = a.AddBOM != 0;
    s.eucRead = a.EUCRead != 0;
    s.jisRead = a.JISRead != 0;
    s.utf8Read = a.UTF8Read != 0;
    s.saveRead = a.SaveRead != 0;
    return s;
}

// The editor's path is "tirn" in this program's folder, or "./tirn" when the program's own path is
// unknown. A path counts as existing when stat() succeeds on it. Keyword sets are not loaded, so
// the two-argument overload is used.
DocumentSettings loadEditorDocumentSettings() {
    SystemLocale locale = detectSystemLocale();
    // The editor is "tirn" beside this program; its INI is named after it.
    std::string self = runningProgramPath();
    std::string editor = (self.empty() ? std::string("./") : folderOfPath(self)) + "tirn";
    EnvLookup env = [](const char* n) { return std::getenv(n); };
    DataFolderChoice folder = chooseDataFolder(env, editor, [](const std::string& p) {
        struct stat st;
        return ::stat(p.c_str(), &st) == 0;
    });
    SettingsStore store;
    store.open(dataFilePath(folder.folder, editor, DataFile::Ini));
    AppSettings app;
    SettingsEnvironment senv;
    senv.ansiCodePage = locale.ansiCodePage;
    store.load(app, senv);
    return documentSettingsFrom(app, locale.ansiCodePage);
}

}  // namespace tirn
