// Default document settings, as a fresh installation has them.
#include "core/document/document_settings.h"

namespace tirn {

DocumentSettings DocumentSettings::defaults(int ansiCodePage) {
    DocumentSettings s;
    s.ansiCodePage = ansiCodePage;
    s.genericType.editing.tabWidth = 8;
    s.genericType.editing.wrapColumn = ansiCodePage == 932 ? 80 : 256;
    s.eucRead = ansiCodePage == 932;   // EUC-JP is native to Japanese Unix systems
    s.genericType.editing.autoIndent = true;
    s.cSource = {"*.c;*.cpp;*.h;*.hpp", {4, 256, true, false, false, false, 0, true}};
    s.html = {"*.html;*.htm", {4, 256, false, false, false, false, 0, false}};
    for (DocumentTypeSettings& u : s.userTypes) u = {"", {s.genericType.editing.tabWidth, 80}};
    return s;
}

}  // namespace tirn
