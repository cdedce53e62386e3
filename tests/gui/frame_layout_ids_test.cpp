// The menu bar and the toolbars send only commands the editor names: rows of
// the command table or the menus' own ids, each from commands.def.
#include <QtTest>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/app/language.h"
#include "core/app/string_table.h"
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

// The access letter of a caption ("Cu&t", "切り取り(&T)"), upper case; 0 without one.
char accessLetter(std::string_view caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') { ++i; continue; }
        const char c = caption[i + 1];
        return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
    }
    return 0;
}

// The captions of each popup of the menu bar (the bar itself first).
std::vector<std::vector<int>> popupCaptions() {
    using K = gui::MenuEntry::Kind;
    std::vector<std::vector<int>> done, open;
    std::vector<int> bar;
    for (const gui::MenuEntry& e : gui::menuLayout()) {
        switch (e.kind) {
        case K::Menu:
            while (!open.empty()) done.push_back(open.back()), open.pop_back();
            bar.push_back(e.textId);
            open.emplace_back();
            break;
        case K::SubMenu:
            open.back().push_back(e.textId);
            open.emplace_back();
            break;
        case K::End: done.push_back(open.back()), open.pop_back(); break;
        case K::Item: open.back().push_back(e.textId); break;
        default: break;
        }
    }
    while (!open.empty()) done.push_back(open.back()), open.pop_back();
    done.insert(done.begin(), bar);
    return done;
}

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

    // Pressing an access letter must reach one item: in both languages no popup
    // gives the same letter to two of its items.
    void accessLettersAreUniqueInEveryMenu() {
        for (UiLanguage language : {UiLanguage::English, UiLanguage::Japanese}) {
            setCurrentLanguage(language);
            for (const std::vector<int>& popup : popupCaptions()) {
                std::map<char, int> taken;
                for (int id : popup) {
                    const char letter = accessLetter(str(id));
                    if (!letter) continue;
                    const auto [at, fresh] = taken.emplace(letter, id);
                    QVERIFY2(fresh, qPrintable(QString("%1 and %2 share '%3'").arg(at->second).arg(id).arg(letter)));
                }
            }
        }
        setCurrentLanguage(UiLanguage::English);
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
