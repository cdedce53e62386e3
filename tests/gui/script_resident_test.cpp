// Scripts in the main window: a resident script sees keys first (event 8)
// and may swallow them, the resident-script menu, add-in slots with their
// check marks, document events, and the key-macro commands' states.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "core/app/string_table.h"
#include "core/document/document.h"
#include "core/frame/app_context.h"
#include "gui/frame/main_window.h"
#include "gui/script/macro_commands.h"
#include "gui/script/resident_session.h"
#include "gui/script/script_library_dialog.h"
#include "tests/support/fake_host.h"
#include "tests/support/gui_documents.h"

using namespace tirn;
using commands::CommandId;

namespace {

// Takes the keys the window sends to the active view.
class RecordingView : public QWidget, public commands::ViewTarget {
public:
    // The commands the window routed here, in the order they arrived.
    std::vector<CommandId> ran;
    // Strong focus lets setFocus make this the focus widget, so pressed keys reach it.
    RecordingView() { setFocusPolicy(Qt::StrongFocus); }
    // Answers true for every id, so each key counts as handled.
    bool executeCommand(CommandId id) override {
        ran.push_back(id);
        return true;
    }
};

// Stays resident on its first run; the body answers the events.
std::string residentScript(const std::string& body) {
    // On the first run .TIRNSTATE is 0 and the script stays resident. Every later event runs the
    // body instead. The body goes in just before End If, so each of its lines must end in its own
    // newline.
    return "Main()\n  If .TIRNSTATE = 0 Then\n    StayResident\n  Else\n" + body + "  End If\nEnd\n";
}

}  // namespace

class ScriptResidentTest : public QObject {
    Q_OBJECT
private slots:
    // Each test gets a fresh context, host, window, session and macro commands. The session needs
    // the window and context, and the macro commands need the session's runner, so they are built
    // in this order.
    void init() {
        setCurrentLanguage(UiLanguage::English);
        QVERIFY(dir_.isValid());
        context_ = std::make_unique<AppContext>();
        host_ = std::make_unique<tirn::testing::FakeHost>();
        window_ = std::make_unique<gui::MainWindow>(*context_, nullptr, host_.get());
        const std::string folder = dir_.path().toStdString();
        session_ = std::make_unique<gui::ResidentSession>(*window_, *context_, script::ScriptFolders{folder, folder},
                                                          1252, nullptr, host_.get());
        macros_ = std::make_unique<gui::MacroCommands>(*window_, *context_, session_->runner(), 1252);
    }
    // Torn down in reverse order, so objects holding references to the window or context go before
    // those do.
    void cleanup() {
        macros_.reset();
        session_.reset();
        window_.reset();
        context_.reset();
    }

    void residentScriptSwallowsF1AndOtherKeysGoOn() {
        // &H70 is the key code the test sends as F1 below. Setting .PARMA to 0 in the script
        // swallows the key.
        write("keys.tns", residentScript("    If .PARMA = &H70 Then .PARMA = 0\n"));
        QVERIFY(session_->runner().runScriptFile("keys").has_value());
        auto* view = new RecordingView;
        window_->mdiArea()->addSubWindow(view)->show();
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        view->setFocus();
        commands::KeyPress f1;
        f1.virtualKey = 0x70;
        // The resident script saw F1 first and zeroed it, so no command ran.
        QVERIFY(window_->keyDispatcher().keyDown(f1).ran.empty());
        // Down is not swallowed and reaches the view as CsrDown.
        tirn::testing::pressKey(view, Qt::Key_Down);
        QCOMPARE(view->ran, std::vector<CommandId>{CommandId::CsrDown});
    }

    void tsrMenuWithOneOfferRunsItAtOnce() {
        // Event 14 asks for the script's menu text and event 13 runs the pick. With a single offer
        // there is no menu to show, so the script runs at once.
        write("menu.tns", residentScript("    If .TIRNSTATE = 14 Then .PARMSTRA = \"Tidy\"\n"
                                         "    If .TIRNSTATE = 13 Then .PARMSTRB = \"picked\"\n"));
        session_->runner().runScriptFile("menu");
        window_->router().executeById(CommandId::TsrMenu);
        QCOMPARE(QString::fromStdString(context_->scripts.parmStrB), QString("picked"));
        // The event code is back at 0 once the script has answered.
        QCOMPARE(context_->scripts.eventCode, 0);
    }

    void addinCheckFollowsTheResidentScriptUntilItTerminates() {
        write("tool.tns", residentScript("    If .TIRNSTATE = 13 Then Terminate\n"));
        // Filling entry 2 of the script slots is what enables Addin2, while Addin1 stays disabled
        // as an empty slot.
        context_->userData.data.scripts[2] = {(dir_.path() + "/tool.tns").toStdString(), "Tool", true, false};
        auto& router = window_->router();
        QVERIFY(!router.stateOf(CommandId::Addin1).enabled);   // an empty slot
        QVERIFY(router.stateOf(CommandId::Addin2).enabled);
        router.executeById(CommandId::Addin2);
        QVERIFY(router.stateOf(CommandId::Addin2).checked);
        // Copies the resident state back into the slot records.
        session_->markResidentSlots();
        QVERIFY(context_->userData.data.scripts[2].resident);
        // The script is already resident, so this second run delivers event 13, and the script
        // terminates.
        router.executeById(CommandId::Addin2);   // event 13: the script terminates
        QVERIFY(!router.stateOf(CommandId::Addin2).checked);
        QVERIFY(session_->runner().residents().empty());
        // The fake host showed nothing, so the script ran without any message box.
        QVERIFY(host_->shown.empty());
    }

    void documentEventsMayCancelAnOpen() {
        // Event 1 carries the path being opened in .PARMSTRA. Setting .PARMA to 0 refuses it.
        write("guard.tns", residentScript("    If .TIRNSTATE = 1 And Right(.PARMSTRA, 6) = \"no.txt\" Then .PARMA = 0\n"));
        write("no.txt", "kept away\n");
        write("yes.txt", "welcome\n");
        session_->runner().runScriptFile("guard");
        Document refused(context_->documents), opened(context_->documents);
        QVERIFY(!refused.openDocument((dir_.path() + "/no.txt").toStdString()));
        QVERIFY(opened.openDocument((dir_.path() + "/yes.txt").toStdString()));
    }

    void recordingShowsItsPaneAndTheMacroCommandsFollow() {
        auto& router = window_->router();
        auto* pane = window_->findChild<QLabel*>("MacroRecordingPane");
        QVERIFY(pane);
        QVERIFY(pane->isHidden());
        QVERIFY(!router.stateOf(CommandId::SaveMacro).enabled);
        router.executeById(CommandId::RecordKey);
        QVERIFY(!pane->isHidden());
        QVERIFY(router.stateOf(CommandId::RecordKey).checked);
        QVERIFY(!router.stateOf(CommandId::PlayKey).enabled);
        // A command recorded between the two RecordKey toggles leaves a macro, which is why
        // SaveMacro becomes enabled.
        router.executeById(CommandId::CsrDown);
        router.executeById(CommandId::RecordKey);
        QVERIFY(pane->isHidden());
        QVERIFY(router.stateOf(CommandId::SaveMacro).enabled);
    }

    void libraryRunsOrOpensTheSlotsScript() {
        auto& library = context_->userData.data.library;
        // With 26 slots to a page, entry 26 + 1 = 27 is page 1's second slot: LibrarySlot1,
        // lettered B.
        library[26 + 1] = {"tidy", "Tidy up"};
        const std::string folder = dir_.path().toStdString();
        gui::ScriptLibraryDialog dialog(library, {folder, folder});
        dialog.setPage(1);
        auto* slot = dialog.findChild<QPushButton*>("LibrarySlot1");
        QVERIFY(slot);
        QCOMPARE(slot->text(), QString("&B: Tidy up"));
        // An empty slot ends the dialog as rejected.
        dialog.pressSlot(0);   // an empty slot has nothing to run
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        dialog.pressSlot(1);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(int(dialog.action()), int(gui::ScriptLibraryDialog::Action::Run));
        QCOMPARE(QString::fromStdString(dialog.chosen()), QString("tidy"));
        // In Edit mode the dialog yields the script's full path with the .TNS extension, not its
        // bare name.
        dialog.setAction(gui::ScriptLibraryDialog::Action::Edit);
        dialog.pressSlot(1);
        QCOMPARE(QString::fromStdString(dialog.chosen()), QString::fromStdString(folder + "/tidy.TNS"));
    }

private:
    void write(const QString& name, const std::string& text) {
        // Binary mode keeps the script bytes exactly as given.
        std::ofstream((dir_.path() + "/" + name).toStdString(), std::ios::binary) << text;
    }

    // A member of the single test object, so every test shares this one temporary folder.
    QTemporaryDir dir_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<tirn::testing::FakeHost> host_;
    std::unique_ptr<gui::MainWindow> window_;
    std::unique_ptr<gui::ResidentSession> session_;
    std::unique_ptr<gui::MacroCommands> macros_;
};

QTEST_MAIN(ScriptResidentTest)
#include "script_resident_test.moc"
