// The settings a document reads: its file types with their editing settings,
// and the switches for reading and saving files. Filled from the settings store.
#pragma once

#include <array>
#include <string>

#include "core/platform/character_code.h"

namespace tirn {

// The editing settings a document copies from its file type.
struct DocumentEditing {
    int tabWidth = 8;
    int wrapColumn = 80;  // 0: wrap at the window width
    bool autoIndent = false;
    bool noWordWrap = false;
    bool multibyteSpaceIndent = false;
    bool softTab = false;
    int imeState = 0;
    bool inhibitAutoFormat = false;
};

// One file type: its extension patterns and the editing settings its documents copy.
struct DocumentTypeSettings {
    std::string patterns;  // ";"-separated extension patterns, e.g. "*.c;*.cpp"
    DocumentEditing editing;
};

enum class SpaceConversion { None = 0, TabToSpace = 1, SpaceToTab = 2 };

struct DocumentSettings {
    int ansiCodePage = 1252;  // 932 or 1252: the code page text is held in

    // File types, tried in the order C source, HTML, user types 1..10; generic otherwise.
    DocumentTypeSettings genericType;
    DocumentTypeSettings cSource;
    DocumentTypeSettings html;
    std::array<DocumentTypeSettings, 10> userTypes;
    std::array<std::string, 16> keywordPatterns;  // file patterns of the keyword sets
    std::array<std::string, 10> userPatterns;     // file patterns of the user patterns

    // Saving.
    SpaceConversion saveMode = SpaceConversion::None;  // SaveMode
    ReturnCode textMode = ReturnCode::CRLF;  // TextMode: when the document's is Default
    bool keepReturnCode = true;  // OrgCR
    bool saveMarkInfo = true;    // SaveMarkInfo
    bool addEof = false;         // AddEOF
    bool deleteTrailingSpace = false;  // DelSpace
    int backupGenerations = 3;   // TrashOutGen, 0..99
    std::string backupPath;      // BackUpPath, expanded
    bool createRelativeFolder = true;  // RelCreate
    bool mirroring = false;      // Mirroring
    std::string mirrorPath;      // MirrorPath, expanded
    bool undoReset = true;       // UndoReset
    bool addBom = true;          // AddBOM

    // Reading.
    bool eucRead = false;   // EUCRead
    bool jisRead = true;    // JISRead
    bool utf8Read = true;   // UTF8Read
    bool saveRead = true;   // SaveRead

    // The defaults of a fresh installation on a system with this code page.
    static DocumentSettings defaults(int ansiCodePage);
};

}  // namespace tirn
