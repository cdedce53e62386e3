// Numbers of the string-table texts that documents show (91000 block).
#pragma once

namespace tirn {

enum DocumentString : int {
    StrTooManyFiles = 91001,
    StrCannotAccessFile = 91002,    // %s path, %d error number
    StrReadOnlyAttribute = 91003,
    StrWriteFailed = 91004,
    StrChangedOutside = 91005,
    StrLoseChanges = 91006,
    StrSaveAsConversionWarning = 91007,
    StrFamilyChangeRefused = 91008,
    StrNewFile = 91009,
    StrCheckKanjiCode = 91010,
    StrKanjiCodeCorrect = 91011,
    StrKanjiCodeMustBe = 91012,     // %s "JIS" or "EUC"
    StrUnmappableOnSave = 91013,    // %s the code's name
    StrUnkeepableOnRead = 91014,
    StrCutLinesOnRead = 91015,
    StrNotRegularFile = 91016,      // %s path
    StrSaveChangesOnClose = 91017,  // %s the document's name
};

}  // namespace tirn
