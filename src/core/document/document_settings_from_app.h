// Filling the settings documents read from the editor's settings record, and
// loading them headless from the INI the editor would use (for tirn-tool).
#pragma once

#include "core/app/settings.h"
#include "core/document/document_settings.h"

namespace tirn {

DocumentSettings documentSettingsFrom(const AppSettings& app, int ansiCodePage);

// The document settings of the INI the editor started from this program's
// folder would read (TIRNHOME, a portable tirn.ini, or the per-user folder);
// defaults when there is none. Creates nothing.
DocumentSettings loadEditorDocumentSettings();

}  // namespace tirn
