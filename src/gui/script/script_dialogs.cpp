// The dialogs and popup menus scripts show.
#include "gui/script/script_dialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMenu>

#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {

using script::editor::MenuRow;

std::optional<std::string> askScriptInput(QWidget* parent, const std::string& prompt, const std::string& caption,
                                          const std::string& initial) {
    QInputDialog dialog(parent);
    dialog.setObjectName("ScriptInputBox");
    dialog.setWindowTitle(toQ(caption));
    dialog.setLabelText(toQ(prompt));
    dialog.setTextValue(toQ(initial));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // OK returns the text even when empty; only Cancel gives nullopt.
    return fromQ(dialog.textValue());
}

std::optional<std::string> askScriptFile(QWidget* parent, const std::string& filter, bool save) {
    // A filter such as "*.txt" both lists the files and stands as the name.
    const QString text = qpath(filter);
    // "*.txt" sets both the start name and the name filter; "notes.txt" has no wildcard, so it is
    // only the start name and no filter is applied.
    const QString nameFilter = text.contains('*') || text.contains('?') ? text : QString();
    const QString path = save ? QFileDialog::getSaveFileName(parent, QString(), text, nameFilter)
                              : QFileDialog::getOpenFileName(parent, QString(), text, nameFilter);
    // The static dialogs return an empty string on Cancel, which becomes nullopt.
    if (path.isEmpty()) return std::nullopt;
    return spath(path);
}

namespace {

// At most this deep: a menu that holds itself would otherwise never end.
constexpr int kMaxMenuDepth = 16;

// rowsOf looks up a submenu's own rows by the row's id; a null result leaves that submenu empty.
void fill(QMenu& menu, const std::vector<MenuRow>& rows,
          const std::function<const std::vector<MenuRow>*(int)>& rowsOf, int depth) {
    for (const MenuRow& r : rows) {
        switch (r.kind) {
        case MenuRow::Separator: menu.addSeparator(); break;
        // The item's id is kept in the action's data, which showScriptMenu hands back.
        case MenuRow::Item: menu.addAction(toQ(r.text))->setData(r.id); break;
        case MenuRow::Submenu: {
            QMenu* sub = menu.addMenu(toQ(r.text));
            // At depth 16 further submenus are still added but left empty, so a menu that names
            // itself stops growing.
            if (const std::vector<MenuRow>* inner = rowsOf(r.id); inner && depth < kMaxMenuDepth)
                fill(*sub, *inner, rowsOf, depth + 1);
            break;
        }
        }
    }
}

}  // namespace

int showScriptMenu(QWidget* parent, const std::vector<MenuRow>& rows,
                   const std::function<const std::vector<MenuRow>*(int)>& rowsOf, QPoint at) {
    QMenu menu(parent);
    menu.setObjectName("ScriptMenu");
    fill(menu, rows, rowsOf, 0);
    // exec blocks until a choice or dismissal; dismissal gives a null action and so -1.
    QAction* chosen = menu.exec(at);
    return chosen ? chosen->data().toInt() : -1;
}

}  // namespace tirn::gui
