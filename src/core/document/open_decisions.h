// What opening a file decides from a read, in one place, so that the editor and
// tirn-tool's detection (which only scans the file) can never disagree.
#pragma once

#include <string>

#include "core/document/document_settings.h"
#include "core/document/text_reader.h"

namespace tirn {

// The reader's switches for these settings and a code choice (1 detect, 2.. forced).
ReadOptions readOptionsFor(const DocumentSettings& settings, CodeChoice codeChoice);

// The document's return code after the read: the file's own, or Default when
// the settings say not to keep it.
ReturnCode openedReturnCode(const DocumentSettings& settings, const ReadOutcome& read);

// Whether the file must open read-only: saving it would change bytes nobody edited.
inline bool opensReadOnly(const ReadOutcome& read) { return read.cutLines || read.lostCharacters; }

// The message for a read that failed (empty when there is nothing to say, as
// when the line heap ran out and that was reported already).
std::string openFailureMessage(const std::string& path, const ReadOutcome& read);

// The message shown beside a file that opened read-only (opensReadOnly).
std::string openReadOnlyMessage(const ReadOutcome& read);

}  // namespace tirn
