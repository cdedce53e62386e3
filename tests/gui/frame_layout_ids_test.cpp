// The menu bar and the toolbars send only commands the editor names: rows of
// the command table or the menus' own ids, each from commands.def.
#include <QtTest>

#include <set>

#include "core/commands/command_id.h"
#include "core/commands/command_table.h"
#include "gui/frame/menu_layout.h"
#include "gui/frame/toolbar_layout.h"

using namespace tirn;
using commands::CommandId;

namespace {

const std::set<CommandId>& namedIds() {
    static const std::set<CommandId> ids{
#define TIRN_COMMAND(name, id, handler, key1, key2) CommandId::name,
#define TIRN_MENU_ID(name, id) CommandId::name,
#include "core/commands/commands.def"
    };
    return ids;
}

QString describe(CommandId id) { return QString::number(commands::commandNumber(id)); }

}  // namespace

class FrameLayoutIdsTest : public QObject {
    Q_OBJECT
private slots:
    void menuItemsSendNamedCommands() {
        for (const gui::MenuEntry& e : gui::menuLayout()) {
            if (e.kind != gui::MenuEntry::Kind::Item) {
                QCOMPARE(e.commandId, CommandId::None);
                continue;
            }
            QVERIFY2(namedIds().count(e.commandId), qPrintable("menu item " + QString::number(e.textId) +
                                                               " sends " + describe(e.commandId)));
        }
    }

    void toolBarButtonsSendNamedCommands() {
        const auto& bars = gui::toolBarLayout();
        QCOMPARE(int(bars.size()), 5);
        const int buttons[] = {18, 32, 21, 17, 21};  // their order is the bit order of the Bar* masks
        for (size_t b = 0; b < bars.size(); ++b) {
            QCOMPARE(int(bars[b].buttons.size()), buttons[b]);
            for (const gui::ToolButtonDef& button : bars[b].buttons)
                QVERIFY2(namedIds().count(button.commandId),
                         qPrintable(QString(bars[b].objectName.data()) + " sends " + describe(button.commandId)));
        }
    }

    // Apart from the menus' own ids every item runs a row of the table, so
    // its key shows in the menu and scripts can run it by name.
    void menuItemsOtherThanTheMenusOwnAreTableRows() {
        const std::set<CommandId> ownIds{
#define TIRN_MENU_ID(name, id) CommandId::name,
#include "core/commands/commands.def"
        };
        const commands::CommandTable table;
        for (const gui::MenuEntry& e : gui::menuLayout())
            if (e.kind == gui::MenuEntry::Kind::Item && !ownIds.count(e.commandId))
                QVERIFY2(table.findById(e.commandId) >= 0, qPrintable(describe(e.commandId)));
    }
};

QTEST_MAIN(FrameLayoutIdsTest)
#include "frame_layout_ids_test.moc"
