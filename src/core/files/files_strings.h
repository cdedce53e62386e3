// Numbers of the string-table texts of new documents of a type and of the
// extended file dialog (resources/strings/*.txt).
#pragma once

namespace tirn::files {

enum FilesString : int {
    StrSameAsCurrent = 91100,
    StrGenericType = 91101,
    StrCSourceType = 91102,
    StrHtmlType = 91103,
    StrChooseFileType = 91104,
    StrTemplates = 91105,
    StrTypeMenu = 91106,

    StrOpenTitle = 93700,
    StrSaveAsTitle = 93701,
    StrCharacterCode = 93702,
    StrInsertBom = 93703,
    StrFavorites = 93704,
    StrArchive = 93705,
    StrDeflate = 93706,
    StrSearch = 93707,
    StrFoundFiles = 93708,
    StrNoSearchPattern = 93709,
    StrAllFilesFilter = 93710,
    StrTemplatesFilter = 93711,
    StrPreviewSize = 93712,          // "%s bytes "
    StrArchiveNotYet = 93713,
    StrHistoryBack = 93714,
    StrHistoryForward = 93715,
    StrSearching = 93716,
    StrFoundCount = 93717,           // "%s files found"
    StrFileGone = 93718,             // "%s" no longer exists
    StrPreview = 93719,
    StrReadOnlyBox = 93720,
};

}  // namespace tirn::files
