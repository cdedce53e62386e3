// The user menus the main window shows: each data-file item's caption with
// the id its command name has in the command table.
#include <QtTest>

#include "core/app/userdata/data_file.h"
#include "core/commands/command_table.h"
#include "gui/app/user_menu_source.h"

using namespace tirn;
using commands::CommandId;
using commands::commandNumber;

class StartupUserMenuTest : public QObject {
    Q_OBJECT
private slots:
    void itemsGetTheirCommandIds() {
        const std::vector<userdata::UserMenuItem> items = {
            {false, "&Up", "CsrUp"},        // a view command
            {true, "", ""},                 // separator
            {false, "New", "NewFile"},      // a frame command
            {false, "Lost", "NoSuchCommand"},
            {false, "\x83\x65\x83\x58\x83\x67", "Grep"},   // "テスト" in Shift_JIS
        };
        commands::CommandTable table;
        const auto menu = gui::userMenuItems(items, table, 932);
        QCOMPARE(int(menu.size()), 5);
        const std::vector<std::pair<QString, uint16_t>> expected = {
            {"&Up", commandNumber(CommandId::CsrUp)},
            {"", gui::kUserMenuSeparator},
            {"New", commandNumber(CommandId::NewFile)},
            {"Lost", 0},    // unknown: runs nothing, keeps its caption
            {QString::fromUtf8("\u30c6\u30b9\u30c8"), commandNumber(CommandId::Grep)},
        };
        for (size_t i = 0; i < expected.size(); ++i) {
            QCOMPARE(menu[i].first, expected[i].first);
            QCOMPARE(menu[i].second, expected[i].second);
        }
    }
};

QTEST_MAIN(StartupUserMenuTest)
#include "startup_user_menu_test.moc"
