// The Paragraph menu's dialogs for one edit view: they open with the values
// remembered in the settings and write the chosen ones back.
#pragma once

#include "core/editing/paragraph/paragraph_params.h"

class QWidget;

namespace tirn {
struct AppSettings;
class Document;
}  // namespace tirn

namespace tirn::gui {

// Texts go to the command in the document's memory form; the settings hold
// them in the system code page.
editing::ParagraphPrompts paragraphPrompts(QWidget* owner, AppSettings& settings, const Document& doc);

}  // namespace tirn::gui
