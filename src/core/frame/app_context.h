// What the whole editor shares between its windows: the settings record and the
// INI behind it, the user data files, the command table, the scripts' state,
// the private work folder, what its documents ask of it and the clipboard history.
#pragma once

#include <memory>

#include "core/app/settings.h"
#include "core/app/settings_store.h"
#include "core/app/startup/work_folder.h"
#include "core/app/userdata/user_data.h"
#include "core/commands/command_table.h"
#include "core/commands/key_macros.h"
#include "core/document/document_environment.h"
#include "core/search/find_shared.h"
#include "core/editing/clipboard_history.h"
#include "core/files/folder_places.h"
#include "core/script/script_shared.h"

namespace tirn::script {
class ScriptRunner;
}

namespace tirn {

// One is made by whoever hosts the editor (the application, a test) and handed
// to start-up, the main window and the document windows; nothing reaches it
// through a global, so a test's context is its own.
struct AppContext {
    // The documents' settings start at the defaults of the system's code page.
    AppContext();

    AppSettings settings;
    SettingsStore store;
    userdata::UserData userData;
    commands::CommandTable commands;
    commands::KeyMacros keyMacros{commands};   // the one key macro and its recorder
    script::ScriptShared scripts;
    // Runs script files, key macros and the resident scripts' events; set by
    // the editor once its main window exists (null in tests without scripts).
    script::ScriptRunner* scriptRunner = nullptr;
    startup::WorkFolder workFolder;   // made at start-up, emptied at the end
    DocumentEnvironment documents;    // the settings and hooks every document of this editor gets
    search::FindShared find;          // the find and replace objects every window shares
    editing::ClipboardHistory clipboardHistory;  // texts seen on the system clipboard
    // The folder history and favourites of the file dialogs; by default the
    // session's own history with the recently used folders as favourites.
    std::shared_ptr<files::FolderPlaces> folderPlaces;
};

}  // namespace tirn
