// Filling the settings documents read from the editor's settings record, and
// loading them headless from the INI the editor would use (for tirn-tool).
#pragma once

#include "core/app/settings.h"
#include "core/app/userdata/keyword_file.h"
#include "core/document/document_settings.h"

namespace tirn {

// `keywords` gives the keyword sets' file patterns (which sets colour a
// document); the user help entries' file types are the user patterns.
DocumentSettings documentSettingsFrom(const AppSettings& app, int ansiCodePage,
                                      const userdata::KeywordTables& keywords);
// The same without keyword sets (every set colours every document's file patterns it names: none).
DocumentSettings documentSettingsFrom(const AppSettings& app, int ansiCodePage);

// The document settings of the INI the editor started from this program's
// folder would read (TIRNHOME, a portable tirn.ini, or the per-user folder);
// defaults when there is none. Creates nothing.
DocumentSettings loadEditorDocumentSettings();

}  // namespace tirn
