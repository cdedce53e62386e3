// The editor's shared state, made once by whoever hosts the editor.
#include "core/frame/app_context.h"

#include "core/platform/system_locale.h"

namespace tirn {

AppContext::AppContext() { documents.settings = DocumentSettings::defaults(detectSystemLocale().ansiCodePage); }

}  // namespace tirn
