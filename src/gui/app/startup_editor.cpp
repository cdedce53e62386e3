// The editor's start and end on Qt: runs the core start-up order with the real
// main window and wires projects, auto-save and the instance socket to it.
#include "gui/app/startup_editor.h"

#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <cstdlib>

#include "core/frame/frame_settings.h"
#include "core/app/data_folder.h"
#include "core/app/language.h"
#include "core/app/settings.h"
#include "core/app/settings_store.h"
#include "core/app/startup/work_folder.h"
#include "core/app/userdata/user_data.h"
#include "core/commands/command_table.h"
#include "core/commands/key_file.h"
#include "core/platform/character_code.h"
#include "core/document/document.h"
#include "core/document/document_environment.h"
#include "core/document/document_settings_from_app.h"
#include "core/document/file_type.h"
#include "core/files/new_of_type.h"
#include "core/platform/system_locale.h"
#include "core/script/editor/editor_builtins.h"
#include "gui/app/autosave_session.h"
#include "gui/app/document_hooks.h"
#include "gui/app/document_windows.h"
#include "gui/app/editor_app.h"
#include "gui/app/instance_channel.h"
#include "gui/app/new_of_type_commands.h"
#include "gui/app/project_session.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"
#include "gui/script/macro_commands.h"
#include "gui/script/resident_session.h"
#include "gui/app/user_menu_source.h"
#include "gui/compare/compare_command.h"
#include "gui/script/editor_builtins_window.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/recent_files_dialog.h"
#include "gui/frame/document_opener.h"
#include "gui/frame/main_window.h"
#include "gui/outline/mark_list_bar.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"
#include "gui/search/chooser_folder_places.h"
#include "gui/search/folder_panel.h"
#include "gui/search/search_commands.h"

namespace tirn::gui {
namespace {

constexpr const char* kIndependentFlag = "TIRN_INDEPENDENT";

bool pathExists(const std::string& p) { return ::access(p.c_str(), F_OK) == 0; }

}  // namespace

EditorStartup::EditorStartup(Host& host, AppContext& context) : host_(host), context_(context) {}
EditorStartup::~EditorStartup() = default;

// The one place the editor's script built-ins are made; every script machine
// the editor starts gets them.
void EditorStartup::makeScriptBuiltins() {
    EditorBuiltinsWindow::Parts parts;
    parts.markListShown = [this] { return markList_ && !markList_->isHidden(); };
    parts.focusMarkList = [this] {
        if (!markList_) return;
        if (markList_->isHidden()) window_->router().executeById(commands::CommandId::MarkList);
        markList_->setFocus();
    };
    parts.openFile = [this](const std::string& path, bool readOnly) {
        return openFile(path, readOnly, CodeChoice::Default);
    };
    scriptWindow_ = std::make_unique<EditorBuiltinsWindow>(*window_, std::move(parts));
    editorBuiltins_ = std::make_unique<script::editor::EditorScriptBuiltins>(
        context_, *scriptWindow_, script::editor::EditorFolders{dataFolder_, folderOfPath(programPath_)});
}

bool EditorStartup::start(const std::vector<std::string>& args) {
    const startup::StartupOutcome out = runStartup(*this, args, pathExists);
    options_ = {};   // the switches live only through start-up
    return out.run;
}

void EditorStartup::finish() { startup::runShutdown(*this); }

std::string EditorStartup::dataFile(DataFile file) const { return dataFilePath(dataFolder_, programPath_, file); }

void EditorStartup::prepareSettings() {
    programPath_ = runningProgramPath();
    if (programPath_.empty()) programPath_ = spath(QCoreApplication::applicationFilePath());
    const std::string programFolder = folderOfPath(programPath_);
    // An installed editor keeps its read-only defaults in <prefix>/share/tirn.
    defaultsFolder_ = pathExists(programFolder + "../share/tirn/TirnOrg.INI") ? programFolder + "../share/tirn/"
                                                                                : programFolder;
    // The first run starts from the shipped INI; it is copied before the
    // settings read it, and never over an existing one.
    const std::string folder = findDataFolder(programPath_).folder;
    const std::string ini = dataFilePath(folder, programPath_, tirn::DataFile::Ini);
    if (!pathExists(ini)) {
        firstRun_ = true;
        userdata::copyDefaultIfMissing(defaultsFolder_ + "TirnOrg.INI", ini);
    }
    const SystemLocale locale = detectSystemLocale();
    ansiCodePage_ = locale.ansiCodePage;
    dataFolder_ = startSettings(context_, host_, locale);
    const std::string sockets = instanceFolder();
    socketPath_ = sockets.empty() ? std::string() : instanceSocketPath(sockets, dataFolder_);
}

bool EditorStartup::independentRequested() {
    const char* flag = std::getenv(kIndependentFlag);
    const bool on = flag && std::string(flag) == "1";
    ::unsetenv(kIndependentFlag);   // not passed on to programs this editor starts
    return on;
}

int EditorStartup::multiInstanceSetting() { return context_.store.getInt("Settings", "MultiInstance", 0); }

std::optional<startup::RunningEditor> EditorStartup::findRunningEditor() {
    if (socketPath_.empty()) return std::nullopt;
    startLock_ = std::make_unique<StartLock>(socketPath_);
    client_ = std::make_unique<InstanceClient>(socketPath_);
    return client_->find();
}

bool EditorStartup::handOver(const std::vector<std::string>& args) {
    return client_ && client_->handOver({spath(QDir::currentPath()), args});
}

void EditorStartup::loadSettings() {
    context_.workFolder.create();
    // The settings were filled from the INI cache; the companion files follow.
    auto& data = context_.userData;
    const std::string kwd = dataFile(tirn::DataFile::Keyword);
    const std::string dat = dataFile(tirn::DataFile::Data);
    userdata::copyDefaultIfMissing(defaultsFolder_ + "TirnOrg.KWD", kwd);
    userdata::copyDefaultIfMissing(defaultsFolder_ + "TirnOrg.DAT", dat);
    userdata::loadKeywords(kwd, data.keywords);
    userdata::loadDataFile(dat, data.data);
    applyDocumentSettings();
    userdata::loadHistory(dataFile(tirn::DataFile::History),
                          {context_.settings.FindOption, dataFolder_, context_.settings.AutoSplitCol}, data.history);
    // The user's own keys; an empty setting or a missing file keeps the defaults.
    commands::loadConfiguredKeyFile(dataFolder_, context_.settings, context_.commands);
    wireDocumentHistory(context_.documents, context_.userData.history.files, [this] {
        return projects_ ? HistoryContext{projects_->projectOpen(), projects_->savingWork()} : HistoryContext{};
    });
}

void EditorStartup::applyDocumentSettings() {
    // Documents follow the INI (reading codes, backups, file types, keyword
    // masks), not the built-in defaults.
    context_.documents.settings =
        documentSettingsFrom(context_.settings, ansiCodePage_, context_.userData.keywords);
}

bool EditorStartup::createMainFrame(startup::InstanceRole role) {
    independent_ = role == startup::InstanceRole::Independent;
    window_ = new MainWindow(context_);
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setIndependentInstance(independent_);
    window_->setSettingsReloadedHandler([this] { applyDocumentSettings(); });
    wireDocumentHooks(context_.documents, *window_, context_.settings);
    window_->setFileOpener([this](const QString& path) { return openFile(spath(path), false, CodeChoice::Default); });
    window_->setChosenFileOpener([this](const QString& path, bool readOnly, CodeChoice code) {
        return openFile(spath(path), readOnly, code);
    });
    // First of the closing handlers: the project is saved while its documents are still open.
    startup::OpenTarget& opener = *this;
    projects_ = std::make_unique<ProjectSession>(host_, context_, *window_, opener, untitled_, dataFolder_,
                                                 dataFile(tirn::DataFile::Workspace));
    commands_ = std::make_unique<Commands>(*this, *window_);
    window_->router().setFrame(commands_.get());
    // The mark list bar takes MarkList and its Bookmarks menu; Compare lists the differences in it.
    markList_ = new MarkListBar(*window_);
    makeScriptBuiltins();
    const auto isCompare = [](commands::CommandId id) { return id == commands::CommandId::Compare; };
    window_->addCommandHandler(
        [this, isCompare](commands::CommandId id) {
            if (!isCompare(id)) return false;
            runCompare(*window_, [this] { markList_->refresh(); });
            return true;
        },
        isCompare);
    window_->setUserMenuSource([this, codePage = ansiCodePage_](int n) {
        const auto& menus = context_.userData.data.menus;
        if (n < 1 || n > userdata::kUserMenus) return MainWindow::UserMenu{};
        // Looked up each time the menu opens: a key file may have changed the table.
        return userMenuItems(menus[size_t(n - 1)], context_.commands, codePage);
    });
    // Close Project and Save Workspace and Exit name the open project's file.
    window_->setProjectNameSource([this] {
        return projects_ && projects_->projectOpen() ? QFileInfo(qpath(projects_->currentProject())).fileName()
                                                     : QString();
    });
    window_->setRecentFolderSource([this] {
        QStringList list;
        const auto& entries = context_.userData.history.recentFolders.entries();
        for (size_t i = 0; i < entries.size() && i < userdata::kRecentFoldersInMenu; ++i) list << qpath(entries[i]);
        return list;
    });
    if (!independent_ && !socketPath_.empty()) {
        server_ = std::make_unique<InstanceServer>();
        server_->setVisibleQuery([this] { return window_ && window_->isVisible(); });
        connect(server_.get(), &InstanceServer::handedOver, this, [this](const QString& folder, const QStringList& args) {
            receiveHandOver(folder, args, *window_, *this);
        });
        server_->listen(socketPath_);
    }
    // Listening now: an editor started after this one hands over to it.
    if (startLock_) startLock_->release();
    autoSave_ = std::make_unique<AutoSaveSession>(*window_, context_, untitled_, dataFolder_);
    // Parented to the window: jumps, find in files and the favourite folders.
    (new SearchCommands(*window_, context_, [this](const std::string& p) { return openFile(p, false, CodeChoice::Default); },
                        dataFolder_))->install();
    // The file dialogs step through the choosers' folder history and offer their favourites.
    context_.folderPlaces = std::make_shared<ChooserFolderPlaces>(folderHistory(), context_.userData.data.favourites);
    newOfType_ = std::make_unique<NewOfTypeCommands>(*window_, context_, untitled_, dataFolder_,
                                                     [this](const std::string& pending) { newDocumentOfExtension(pending); });
    // Library scripts sit with the read-only defaults of an installed editor.
    scripts_ = std::make_unique<ResidentSession>(
        *window_, context_, script::ScriptFolders{dataFolder_, defaultsFolder_}, ansiCodePage_,
        [this](const std::string& path, int line) { openScriptAtLine(path, line); });
    scripts_->runner().setEditorBuiltins(editorBuiltins_.get());
    macros_ = std::make_unique<MacroCommands>(*window_, context_, scripts_->runner(), ansiCodePage_);
    return true;
}

int EditorStartup::openFromCommandLine(const std::vector<std::string>& rest, const startup::StartOptions& options) {
    options_ = options;
    const int opened = startup::openFromCommandLine(rest, currentFolder(), options, pathExists, *this);
    return opened;
}

std::optional<startup::OpenTarget::ChosenFiles> EditorStartup::choosePatternFiles(const std::string& folder,
                                                                                const std::string& pattern) {
    FileDialogRequest request;
    request.folder = qpath(folder);
    request.pattern = qpath(pattern);
    const std::optional<FileDialogAnswer> chosen = runFileDialog(window_, context_, request);
    if (!chosen) return std::nullopt;
    ChosenFiles out;
    for (const QString& c : chosen->files) out.names.push_back(spath(c));
    out.readOnly = chosen->readOnly;
    out.codeChoice = chosen->codeChoice;
    return out;
}

std::vector<DocumentWindow*> EditorStartup::documentWindows() const { return documentWindowsOf(window_); }

int EditorStartup::documentCount() { return int(documentWindows().size()); }

bool EditorStartup::openFile(const std::string& rawPath, bool readOnly, CodeChoice openCode) {
    const std::string path = startup::resolveAgainst(currentFolder(), rawPath);
    return openFileInWindow(*window_, path, {readOnly, openCode, options_}) != nullptr;
}

void EditorStartup::newDocument() { newDocumentOfExtension({}); }

void EditorStartup::newDocumentOfExtension(const std::string& pending) {
    // The plain new document (NewFile): numbered by the counter a restored
    // workspace or recovery raises, typed by the pending extension of a type
    // command or else by the generic type's first pattern.
    auto doc = std::make_unique<Document>(context_.documents);
    if (!doc->newDocument()) return;
    doc->untitledName = untitled_.nextName();
    doc->typeExtension = pending.empty() ? newDocumentExtension(doc->settings().genericType.patterns)
                                         : files::pendingTypeExtension(pending);
    doc->applyFileType();
    doc->updateTitle();
    addDocumentWindow(*window_, std::move(doc));
}

std::string EditorStartup::takeCurrentProject() { return projects_->takeCurrentProject(); }
void EditorStartup::setCurrentProject(const std::string& path) { projects_->setCurrentProject(path); }
bool EditorStartup::openProject(const std::string& path) { return projects_->openProject(path); }
bool EditorStartup::restoreWorkspace() { return projects_->restoreWorkspace(); }
int EditorStartup::recoverAutoSaved() { return autoSave_->recoverAutoSaved(); }
void EditorStartup::startAutoSaveClock() { autoSave_->startClock(); }

void EditorStartup::showMainWindow(startup::MainWindowShow show) {
    switch (show) {
    case startup::MainWindowShow::Hidden: break;
    case startup::MainWindowShow::SavedPlacement: window_->showAtSavedPlacement(); break;
    case startup::MainWindowShow::AsPlacedByProject: window_->show(); break;
    }
    // Whatever placed the window, the bars take their saved layout (the
    // default one on the first run) once it exists.
    window_->applyBarLayout(firstRun_);
    // The mark list's visibility is kept at exit but every run starts without it.
    markList_->hide();
}

bool EditorStartup::residentSetting() { return frame::frameSettingsFrom(context_.settings).resident; }

void EditorStartup::hideToNotificationArea() {
    // The window posts its own close and waits in the notification area; with
    // no notification area to wait in it shows itself instead.
    window_->startInNotificationArea();
}

void EditorStartup::startScripts(const std::string& startupScript) { scripts_->startScripts(startupScript); }

// A script that does not compile is opened at the failing line, then the
// message says what is wrong there.
void EditorStartup::openScriptAtLine(const std::string& path, int line) {
    const std::string file = spath(QDir::cleanPath(QDir::current().absoluteFilePath(qpath(path))));
    if ((line > 0 && !pathExists(file)) || !openFile(file, false, CodeChoice::Default) || line <= 0) return;
    for (DocumentWindow* w : documentWindows())
        if (w->document().path() == file) w->view().goTo(size_t(line - 1), 0);
}

void EditorStartup::endStarting() { context_.store.endStartup(); }

void EditorStartup::postCommand(commands::CommandId command) {
    QTimer::singleShot(0, window_, [w = QPointer<MainWindow>(window_), command] {
        if (w) w->router().executeById(command);
    });
}

void EditorStartup::refreshTitles() {
    for (DocumentWindow* w : documentWindows()) w->document().updateTitle();
}

void EditorStartup::emptyWorkFolder() { context_.workFolder.remove(); }

void EditorStartup::saveUserData() {
    auto& data = context_.userData;
    if (scripts_) scripts_->markResidentSlots();
    userdata::saveHistory(dataFile(tirn::DataFile::History), data.history);
    userdata::saveDataFile(dataFile(tirn::DataFile::Data), data.data);
}

void EditorStartup::deleteRecoveryFiles() {
    if (autoSave_) autoSave_->stop();
}

// The commands this part carries out itself, besides the new-of-type ones.
struct EditorStartup::OwnCommand {
    commands::CommandId id;
    void (*run)(EditorStartup& editor);
};

const EditorStartup::OwnCommand* EditorStartup::findOwnCommand(commands::CommandId id) {
    using commands::CommandId;
    static const OwnCommand kCommands[] = {
        {CommandId::NewFile, [](EditorStartup& e) { e.newDocument(); }},
        {CommandId::AutoSave, [](EditorStartup& e) { e.autoSave_->autoSaveNow(); }},
        {CommandId::Break, [](EditorStartup& e) { e.projects_->saveWorkAndExit(); }},  // Save Work & Exit
        {CommandId::LoadProject, [](EditorStartup& e) { e.projects_->openProjectCommand(); }},
        {CommandId::SaveProjectAs, [](EditorStartup& e) { e.projects_->saveProjectCommand(); }},
        {CommandId::CloseProject, [](EditorStartup& e) { e.projects_->closeProjectCommand(); }},
        {CommandId::OpenTirn, [](EditorStartup& e) { e.startIndependentEditor(); }},
        {CommandId::OpenMRU,
         [](EditorStartup& e) {
             runRecentFilesDialog(e.window_, e.context_,
                                  [&e](const std::string& p) { return e.openFile(p, false, CodeChoice::Default); });
         }},
    };
    for (const OwnCommand& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

bool EditorStartup::handles(commands::CommandId id) {
    return NewOfTypeCommands::handles(id) || findOwnCommand(id) != nullptr;
}

bool EditorStartup::executeCommand(commands::CommandId id) {
    if (newOfType_ && newOfType_->execute(id)) return true;
    const OwnCommand* c = findOwnCommand(id);
    if (!c) return false;
    c->run(*this);
    return true;
}

void EditorStartup::startIndependentEditor() {
    const std::optional<FileDialogAnswer> chosen = runFileDialog(window_, context_, FileDialogRequest{});
    if (!chosen) return;
    // The dialog's read-only and Japanese code choices go as switches; file
    // names as separate arguments after "--": no shell, and a name that looks
    // like a switch stays a name.
    QStringList args;
    if (chosen->readOnly) args << "-V";
    static constexpr std::pair<CodeChoice, const char*> kCodeSwitches[] = {
        {CodeChoice::Ansi, "-KS"}, {CodeChoice::Euc, "-KE"}, {CodeChoice::Jis, "-KJ"}};
    for (const auto& [code, option] : kCodeSwitches)
        if (chosen->codeChoice == code) args << option;
    args << "--";
    args += chosen->files;
    QProcess process;
    process.setProgram(qpath(programPath_));
    process.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kIndependentFlag, "1");
    process.setProcessEnvironment(env);
    if (!process.startDetached())
        host_.messageBox(fillIn(str(90104), {fromQ(process.errorString())}), str(90001), MbOk | MbIconExclamation);
}

bool EditorStartup::Commands::executeCommand(commands::CommandId id) {
    return owner_.executeCommand(id) || window_.executeCommand(id);
}
commands::CommandState EditorStartup::Commands::commandState(commands::CommandId id) const {
    return window_.commandState(id);
}
bool EditorStartup::Commands::handles(commands::CommandId id) const {
    return EditorStartup::handles(id) || window_.handles(id);
}
commands::CommandTarget* EditorStartup::Commands::activeView() { return window_.activeView(); }
void EditorStartup::Commands::commitActiveLine() { window_.commitActiveLine(); }
bool EditorStartup::Commands::isClosed() const { return window_.isClosed(); }

}  // namespace tirn::gui
