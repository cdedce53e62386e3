// The editor's shared state, made once by whoever hosts the editor.
#include "core/frame/app_context.h"

#include "core/platform/system_locale.h"

namespace tirn {

AppContext::AppContext() {
    documents.settings = DocumentSettings::defaults(detectSystemLocale().ansiCodePage);
    folderPlaces = std::make_shared<files::SessionFolderPlaces>([this] { return userData.history.recentFolders.entries(); });
}

}  // namespace tirn
