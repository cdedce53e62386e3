// The main window: an MDI area for the documents with the menus, the five
// toolbars, the status bar and the function-key bar. Every key and menu pick
// goes through the command table; frame commands are handled here.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

#include "core/commands/command_router.h"
#include "core/commands/key_dispatcher.h"
#include "core/frame/app_context.h"
#include "core/frame/frame_state.h"
#include "core/frame/recent_file_list.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class QToolBar;
class QToolButton;

namespace tirn {
class Host;
}

namespace tirn::gui {

class MdiWallpaper;

using commands::CommandId;

class DocumentWindow;
class FunctionKeyBar;

// What a view widget may offer the status bar besides its command states.
class StatusPaneSource {
public:
    virtual ~StatusPaneSource() = default;
    virtual QString characterCodeName() const { return {}; }  // "EUC", "UTF8", "" for ANSI
    virtual QString caretCodeText() const { return {}; }      // "  82A0", "U+3042", "  [EOF]"
};

class MainWindow : public QMainWindow,
                   public commands::FrameTarget,
                   private commands::KeyDispatchHost {
    Q_OBJECT
public:
    // Without a host of its own the window answers message boxes with Qt.
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr, Host* host = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }
    // The window that was active before the current one (the other of a pair).
    QMdiSubWindow* previousSubWindow() const;
    commands::CommandRouter& router() { return *router_; }
    commands::KeyDispatcher& keyDispatcher() { return *keys_; }
    // Message boxes over this window, for the documents' questions too.
    Host& host() { return host_; }
    AppContext& context() { return context_; }

    // --- seams the other parts of the editor plug into ---------------------------
    // Opens one file into an MDI child; used for dropped files, hand-overs and
    // the recent list. Both openers go through the document's open
    // (openFileInWindow); start-up replaces them to add its switches.
    void setFileOpener(std::function<bool(const QString&)> opener) { fileOpener_ = std::move(opener); }
    // Opens a file chosen in the open dialog with its read-only and code choices.
    using ChosenFileOpener = std::function<bool(const QString& path, bool readOnly, CodeChoice code)>;
    void setChosenFileOpener(ChosenFileOpener opener) { chosenFileOpener_ = std::move(opener); }
    // Run every second in the order added: the auto-save check, the resident scripts' tick.
    void addTickHandler(std::function<void()> tick) {
        if (tick) tickHandlers_.push_back(std::move(tick));
    }
    void setTickHandler(std::function<void()> tick) { addTickHandler(std::move(tick)); }
    // Run in the order added as the window starts closing (the resident
    // scripts' closing event, the project's save question): all of them,
    // before the documents are asked about their changes.
    void addClosingHandler(std::function<void()> closing);
    // Same as addClosingHandler; kept for callers written before there was a list.
    void setClosingHandler(std::function<void()> closing) { addClosingHandler(std::move(closing)); }
    // The items of user menu n (1..5): caption and command id (0xFFFF separator).
    using UserMenu = std::vector<std::pair<QString, uint16_t>>;
    void setUserMenuSource(std::function<UserMenu(int)> source) { userMenus_ = std::move(source); }
    void setRecentFolderSource(std::function<QStringList()> source) { recentFolders_ = std::move(source); }
    // The open project's file name, shown in brackets on Close Project and Save Workspace and Exit.
    void setProjectNameSource(std::function<QString()> source) { projectName_ = std::move(source); }
    // Shift+Tab in a view without a selection: the mark list takes the focus
    // when it is shown (true), else the key goes on as a command.
    void setMarkListFocus(std::function<bool()> focus) { markListFocus_ = std::move(focus); }

    // Other parts of the editor handle frame commands of their own (files,
    // projects, scripts): each handler returns false for ids it does not take.
    // They run after the window's own commands and before the active view.
    // `handles` answers from the same table the handler runs by, without
    // running it: the menus grey the commands nobody handles.
    using CommandHandler = std::function<bool(CommandId)>;
    using CommandFilter = std::function<bool(CommandId)>;
    void addCommandHandler(CommandHandler run, CommandFilter handles) {
        handlers_.push_back({std::move(run), std::move(handles)});
    }
    // Their menu states (a bar's check mark): true when the id is theirs.
    using StateHandler = std::function<bool(CommandId, commands::CommandState&)>;
    void addStateHandler(StateHandler handler) { stateHandlers_.push_back(std::move(handler)); }

    // Another start of the editor handed over its files and folder.
    void handOver(const QStringList& files, const QString& folder);
    // Shows the window at the saved placement when SavePlace or FixWindow asks for it.
    void showAtSavedPlacement();
    // Start-up: the toolbar layout and the bars' visibility from the settings,
    // then the layout saved at the last close; on the first run the default
    // layout instead (the saved one belongs to no one yet).
    void applyBarLayout(bool firstRun);
    // Every setting read again from the INI (another editor or the
    // Preferences wrote it): the bars, their buttons, the function-key bar,
    // the status-bar font and the key options follow. The values this editor
    // writes only at exit keep what it holds.
    void reloadSettings();
    // The same for settings changed in memory (a script's property): the
    // window follows the values held now, without reading the INI.
    void applySettings();
    // Runs after a reload, for the parts of the editor that keep settings of their own.
    void setSettingsReloadedHandler(std::function<void()> reloaded) { settingsReloaded_ = std::move(reloaded); }
    // The /R start with Resident on: the window is never shown; a close is
    // posted, so the documents opened meanwhile close and the program waits in
    // the notification area. Without a notification area (or with Resident
    // off) the window is shown at its saved placement instead and false returned.
    bool startInNotificationArea();
    bool isResident() const { return resident_; }
    // An editor started beside the main one (/M, a project, MultiInstance):
    // no notification-area icon, and closing ends it even with Resident on.
    void setIndependentInstance(bool independent);

    // The File menu's recent-file list; its length is `MRUFiles` (1..16).
    // Documents add a file once it is opened or saved under a new name.
    void addRecentFile(const QString& path);
    const frame::RecentFileList& recentFiles() const { return recentFiles_; }
    // The status indicator on the File toolbar (1 done .. 7 error).
    void showStatusCode(int code);
    int statusCode() const { return indicator_.code(); }

    // --- FrameTarget -------------------------------------------------------------
    bool executeCommand(CommandId id) override;
    commands::CommandState commandState(CommandId id) const override;
    bool handles(CommandId id) const override;
    commands::CommandTarget* activeView() override;
    void commitActiveLine() override;
    bool isClosed() const override { return closed_; }
    void reportUnavailable(CommandId id) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // --- KeyDispatchHost ---------------------------------------------------------
    void startTwoStrokeTimer(int milliseconds) override;
    void stopTwoStrokeTimer() override;
    void showStatus(const std::string& text) override;
    void restoreIdleStatus() override;
    void setInputMethodEnabled(bool on) override;
    CommandId showTwoStrokePopup(const std::vector<commands::PopupItem>& items) override;
    void startShiftSelection() override;
    bool focusMarkList() override { return markListFocus_ && markListFocus_(); }
    bool offerKeyToScripts(commands::KeyStroke& key) override;

    // construction (main_window_bars.cpp, main_window_menus.cpp)
    void buildMenus();
    void buildToolBars();
    void buildStatusBar();
    void buildFunctionKeyBar();
    void buildTrayIcon();
    void fillTrayMenu(QMenu* menu);
    void runFromTray(CommandId id);
    void refreshMenu(QMenu* menu);
    void fillDynamic(QMenu* menu, QAction* marker);
    void updateFunctionKeyLabels(uint8_t mods);
    void relabelFunctionKeys();
    void applyBarSettings();
    void applyStatusBarFont();
    void sizeStatusPanes();
    void screenResolutionChanged();
    void watchScreen();
    void updateStatusPanes();
    void updateLockPanes();
    void refreshCaption();
    void updateToolBarStates();

    void captureClipboard();

    // key routing
    bool routeKey(QWidget* target, QKeyEvent* event);
    QWidget* activeViewWidget() const;
    QPoint popupPosition() const;

    // frame commands (main_window_commands.cpp)
    void tileStacked();
    void tileSideBySide();
    void tileTwo();
    void otherWindow();
    void selectWindow();
    void nextPane();
    // user menus (main_window_user_menus.cpp)
    void showUserMenu(int n);
    void fillUserMenu(QMenu& menu, int n) const;
    void placeUserMenus();
    void openUserHelp(int n);
    void pressFunctionKey(int n);
    void toggleToolBars();
    void toggleStatusBar();
    void toggleFunctionKeyBar();
    void showAbout();
    void openManual();
    void exitFromTray();
    void closeFromCommand();
    void openRecentFile(int index);
    void saveRecentFiles() const;
    void cascade();
    void doNothing();

    // the dispatch tables (main_window_commands.cpp)
    struct FamilyCommand;
    struct OwnCommand;
    static const FamilyCommand* findFamilyCommand(CommandId id);
    static const OwnCommand* findOwnCommand(CommandId id);

    // file commands on the active document (main_window_documents.cpp)
    struct DocumentCommand;
    static const DocumentCommand* findDocumentCommand(CommandId id);
    static bool handlesDocumentCommand(CommandId id);
    bool runDocumentCommand(CommandId id);
    // Saves every changed document; false when a save failed or was cancelled.
    bool saveAllDocuments();
    // The open dialog, in `folder` when given.
    void openChosenFiles(const QString& folder = {});
    void openInRecentFolder(int index);
    void reopenDocument(DocumentWindow& window);
    void openAnotherWindow(DocumentWindow& of);
    // Enabled and checked states of the items that act on the active document;
    // false for ids that are not such items.
    bool documentCommandState(CommandId id, commands::CommandState& state) const;

    // close (main_window_close.cpp)
    bool closeAllDocuments();
    void rememberPlacementAndBars();

    std::unique_ptr<Host> ownHost_;
    Host& host_;
    AppContext& context_;
    std::unique_ptr<commands::CommandRouter> router_;
    std::unique_ptr<commands::KeyDispatcher> keys_;
    QMdiArea* mdi_;
    MdiWallpaper* wallpaper_ = nullptr;   // ShowWall
    std::vector<QToolBar*> toolBars_;
    QToolButton* indicatorButton_ = nullptr;
    FunctionKeyBar* fkeyBar_ = nullptr;
    std::array<QLabel*, 6> panes_{};
    QTimer* twoStrokeTimer_;
    QTimer* secondTimer_;
    QSystemTrayIcon* tray_ = nullptr;
    QPointer<QMdiSubWindow> previousWindow_;
    QPointer<QMdiSubWindow> currentWindow_;
    QPointer<QWidget> imeWidget_;
    frame::StatusIndicator indicator_;
    frame::TwoWindowLayout twoLayout_ = frame::TwoWindowLayout::Maximised;
    uint8_t fkeyMods_ = 0;
    const QKeyEvent* lastKeyEvent_ = nullptr;
    QPointer<QWidget> lastKeyTarget_;
    bool lastKeyConsumed_ = false;
    bool closed_ = false;
    bool exitRequested_ = false;
    bool exitRequestedFromTray_ = false;
    bool resident_ = false;
    bool screenWatched_ = false;

    struct RegisteredHandler {
        CommandHandler run;
        CommandFilter handles;
    };
    std::vector<RegisteredHandler> handlers_;
    std::vector<StateHandler> stateHandlers_;
    std::function<bool(const QString&)> fileOpener_;
    ChosenFileOpener chosenFileOpener_;
    std::function<void()> settingsReloaded_;
    std::vector<std::function<void()>> tickHandlers_;
    std::vector<std::function<void()>> closingHandlers_;
    frame::RecentFileList recentFiles_;
    std::function<UserMenu(int)> userMenus_;
    std::vector<QAction*> userMenuActions_;   // the user menus on the menu bar
    std::function<QStringList()> recentFolders_;
    std::function<QString()> projectName_;
    std::function<bool()> markListFocus_;
};

}  // namespace tirn::gui
