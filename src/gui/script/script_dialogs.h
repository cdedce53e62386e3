// The dialogs and popup menus scripts show: the input box, the file dialog
// of GETOPENFILE and the menus of DOMENU.
#pragma once

#include <QPoint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/script/editor/script_window.h"

class QWidget;

namespace tirn::gui {

// The input box with its prompt, caption and initial text (UTF-8); nothing on Cancel.
std::optional<std::string> askScriptInput(QWidget* parent, const std::string& prompt, const std::string& caption,
                                          const std::string& initial);
// An open or save dialog whose filter text is also the initial file name.
std::optional<std::string> askScriptFile(QWidget* parent, const std::string& filter, bool save);
// A popup menu of a script's rows at a screen point; the chosen id or -1.
int showScriptMenu(QWidget* parent, const std::vector<script::editor::MenuRow>& rows,
                   const std::function<const std::vector<script::editor::MenuRow>*(int)>& rowsOf, QPoint at);

}  // namespace tirn::gui
