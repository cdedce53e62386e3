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
    // Saving: what failed, each cause in its own words (the system's reason follows).
    StrNotRegularFileSave = 91040,  // %s path
    StrWriteFailedPlain = 91041,
    StrWriteFailedQuota = 91042,
    StrWriteFailedTooLarge = 91043,
    StrWriteFailedReadOnlyFs = 91044,
    StrWriteFailedDenied = 91045,
    StrWriteFailedIo = 91046,
    StrBackupFailedAsk = 91047,     // %s backup path, %s reason
    StrBackupFailedAfter = 91048,   // %s backup path, %s reason
    StrRestoreFailed = 91049,       // %s where the old text is kept
};

}  // namespace tirn
