// The editor's start and end on Qt: runs the core start-up order with the real
// main window, documents, data files, the instance socket, auto-save and recovery.
#include "gui/app/startup_editor.h"

#include "gui/app/document_hooks.h"

#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTimer>
#include <cstdlib>

#include "core/app/data_folder.h"
#include "core/app/language.h"
#include "core/app/settings.h"
#include "core/app/settings_store.h"
#include "core/document/document_settings_from_app.h"
#include "core/document/file_type.h"
#include "core/app/userdata/file_time.h"
#include "core/app/userdata/project_file.h"
#include "core/app/userdata/recovery.h"
#include "core/app/startup/save_work.h"
#include "core/app/startup/work_folder.h"
#include "core/platform/atomic_write.h"
#include "gui/dialogs/recent_files_dialog.h"
#include "core/app/userdata/user_data.h"
#include "core/commands/command_table.h"
#include "core/commands/key_file.h"
#include "core/platform/character_code.h"
#include "core/document/document.h"
#include "core/document/document_environment.h"
#include "core/platform/system_locale.h"
#include "gui/app/editor_app.h"
#include "gui/app/instance_channel.h"
#include "gui/app/qt_host.h"
#include "gui/app/qt_text.h"
#include "gui/app/startup_script.h"
#include "gui/app/user_menu_source.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {
namespace {

constexpr const char* kIndependentFlag = "TIRN_INDEPENDENT";
constexpr uint16_t kCommandNew = 57600;
// The range the settings allow `AutoSplitCol`.
constexpr int kAutoSplitColMin = 8, kAutoSplitColMax = 256;

bool pathExists(const std::string& p) { return ::access(p.c_str(), F_OK) == 0; }
QString qpath(const std::string& p) { return QFile::decodeName(QByteArray::fromStdString(p)); }
std::string spath(const QString& p) { return QFile::encodeName(p).toStdString(); }
std::string currentFolder() { return spath(QDir::currentPath()) + "/"; }
int64_t nowMs() { return QDateTime::currentMSecsSinceEpoch(); }

std::string documentText(const Document& doc) {
    std::string text;
    for (Line* l = doc.lines().first(); l; l = l->next()) {
        if (l != doc.lines().first()) text += '\n';
        text.append(l->content());
    }
    return text;
}

userdata::FileTime fileTimeOfNs(int64_t ns) {
    if (ns <= 0) return 0;
    timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
    return userdata::fileTimeFromTimespec(ts);
}

int64_t nsOfFileTime(userdata::FileTime ft) {
    if (ft == 0) return 0;
    const timespec ts = userdata::timespecFromFileTime(ft);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

QRect rectOf(const userdata::WindowPlacement& p) { return QRect(p.left, p.top, p.right - p.left, p.bottom - p.top); }

}  // namespace

EditorStartup::EditorStartup(Host& host) : host_(host) {}
EditorStartup::~EditorStartup() = default;

bool EditorStartup::start(const std::vector<std::string>& args) {
    const startup::StartupOutcome out = runStartup(*this, args, pathExists);
    independent_ = out.role == startup::InstanceRole::Independent;
    options_ = {};   // the switches live only through start-up
    return out.run;
}

// --- steps 1-4: paths, data folder, INI, language -------------------------------------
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
    dataFolder_ = startSettings(host_, locale);
    const std::string sockets = instanceFolder();
    socketPath_ = sockets.empty() ? std::string() : instanceSocketPath(sockets, dataFolder_);
}

// --- step 6: instances --------------------------------------------------------------
bool EditorStartup::independentRequested() {
    const char* flag = std::getenv(kIndependentFlag);
    const bool on = flag && std::string(flag) == "1";
    ::unsetenv(kIndependentFlag);   // not passed on to programs this editor starts
    return on;
}

int EditorStartup::multiInstanceSetting() { return settingsStore().getInt("Settings", "MultiInstance", 0); }

std::optional<startup::RunningEditor> EditorStartup::findRunningEditor() {
    if (socketPath_.empty()) return std::nullopt;
    startLock_ = std::make_unique<StartLock>(socketPath_);
    client_ = std::make_unique<InstanceClient>(socketPath_);
    return client_->find();
}

bool EditorStartup::handOver(const std::vector<std::string>& args) {
    return client_ && client_->handOver({spath(QDir::currentPath()), args});
}

// --- steps 9-12 ---------------------------------------------------------------------
void EditorStartup::loadSettings() {
    startup::workFolder().create();
    // appSettings() was filled with the INI cache; the companion files follow.
    auto& data = userdata::userData();
    const std::string kwd = dataFilePath(dataFolder_, programPath_, tirn::DataFile::Keyword);
    const std::string dat = dataFilePath(dataFolder_, programPath_, tirn::DataFile::Data);
    userdata::copyDefaultIfMissing(defaultsFolder_ + "TirnOrg.KWD", kwd);
    userdata::copyDefaultIfMissing(defaultsFolder_ + "TirnOrg.DAT", dat);
    userdata::loadKeywords(kwd, data.keywords);
    userdata::loadDataFile(dat, data.data);
    applyDocumentSettings();
    userdata::loadHistory(dataFilePath(dataFolder_, programPath_, tirn::DataFile::History),
                          {appSettings().FindOption, dataFolder_, appSettings().AutoSplitCol}, data.history);
    // Step 11: the user's own keys; an empty setting or a missing file keeps the defaults.
    commands::loadConfiguredKeyFile(dataFolder_);
    wireDocumentHistory();
}

void EditorStartup::applyDocumentSettings() {
    // Documents follow the INI (reading codes, backups, file types, keyword
    // masks), not the built-in defaults.
    defaultDocumentEnvironment().settings =
        documentSettingsFrom(appSettings(), ansiCodePage_, userdata::userData().keywords);
}

void EditorStartup::wireDocumentHistory() {
    DocumentEnvironment& env = defaultDocumentEnvironment();
    env.findHistory = [](const std::string& path) -> std::optional<FileHistoryRecord> {
        const userdata::FileHistoryEntry* r = userdata::userData().history.files.fileHistoryLookup(path);
        if (!r) return std::nullopt;
        FileHistoryRecord out;
        out.path = r->path;
        out.caretLine = r->caretLine;
        out.caretOffset = r->caretColumn;
        out.tabWidth = r->tabWidth;
        out.wrapColumn = r->wrapColumn;
        out.autoSplitColumn = r->autoFormatColumn;
        out.fileTime = nsOfFileTime(r->lastWriteTime);
        out.openedTime = nsOfFileTime(r->lastOpenTime);
        out.readOnly = r->readOnly;
        out.codeChoice = r->codeChoice;
        return out;
    };
    env.recordHistory = [this](const FileHistoryRecord& r) {
        userdata::ClosingDocument d;
        d.path = r.path;
        d.caretLine = int(std::min<int64_t>(r.caretLine, INT32_MAX));
        d.caretColumn = int(std::min<int64_t>(r.caretOffset, INT32_MAX));
        d.tabWidth = r.tabWidth;
        d.wrapColumn = r.wrapColumn;
        d.autoFormatColumn = r.autoSplitColumn;
        d.lastWriteTime = fileTimeOfNs(r.fileTime);
        d.openTime = fileTimeOfNs(r.openedTime);
        d.readOnly = r.readOnly;
        d.codeChoice = r.codeChoice;
        // The document already kept the old caret when it was modified.
        userdata::userData().history.files.rememberFile(d, !currentProject_.empty(), savingWork_);
    };
}

bool EditorStartup::createMainFrame() {
    window_ = new MainWindow();
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    window_->setIndependentInstance(independent_);
    window_->setSettingsReloadedHandler([this] { applyDocumentSettings(); });
    wireDocumentHooks(defaultDocumentEnvironment(), *window_);
    window_->setFileOpener([this](const QString& path) { return openFile(spath(path), false, CodeChoice::Default); });
    window_->setTickHandler([this] { tick(); });
    // Closing with a project open keeps the project (asked unless SaveProject is on).
    window_->addClosingHandler([this] {
        if (!savingWork_) offerToSaveProject(MbYesNo);
    });
    commands_ = std::make_unique<Commands>(*this, *window_);
    window_->router().setFrame(commands_.get());
    window_->setUserMenuSource([codePage = ansiCodePage_](int n) {
        const auto& menus = userdata::userData().data.menus;
        if (n < 1 || n > userdata::kUserMenus) return MainWindow::UserMenu{};
        // Looked up each time the menu opens: a key file may have changed the table.
        return userMenuItems(menus[size_t(n - 1)], commands::appCommandTable(), codePage);
    });
    window_->setRecentFolderSource([] {
        QStringList list;
        const auto& entries = userdata::userData().history.recentFolders.entries();
        for (size_t i = 0; i < entries.size() && i < userdata::kRecentFoldersInMenu; ++i) list << qpath(entries[i]);
        return list;
    });
    if (!independent_ && !socketPath_.empty()) {
        server_ = std::make_unique<InstanceServer>();
        server_->setVisibleQuery([this] { return window_ && window_->isVisible(); });
        connect(server_.get(), &InstanceServer::handedOver, this, &EditorStartup::receiveHandOver);
        server_->listen(socketPath_);
    }
    // Listening now: an editor started after this one hands over to it.
    if (startLock_) startLock_->release();
    qApp->installEventFilter(this);
    return true;
}

// --- step 14: what to open -----------------------------------------------------------
int EditorStartup::openFromCommandLine(const std::vector<std::string>& rest, const startup::StartOptions& options) {
    options_ = options;
    const int opened = startup::openFromCommandLine(rest, currentFolder(), options, pathExists, *this);
    return opened;
}

std::optional<std::vector<std::string>> EditorStartup::choosePatternFiles(const std::string& folder,
                                                                          const std::string& pattern) {
    // Qt's own dialog: a desktop portal that is missing would answer "cancelled" at once.
    const QStringList chosen = QFileDialog::getOpenFileNames(window_, QString(), qpath(folder), qpath(pattern), nullptr,
                                                             QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty()) return std::nullopt;
    std::vector<std::string> names;
    for (const QString& c : chosen) names.push_back(spath(c.trimmed()));
    return names;
}

std::vector<DocumentWindow*> EditorStartup::documentWindows() const {
    std::vector<DocumentWindow*> out;
    if (!window_) return out;
    for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList())
        if (auto* w = qobject_cast<DocumentWindow*>(sub->widget())) out.push_back(w);
    return out;
}

int EditorStartup::documentCount() { return int(documentWindows().size()); }

DocumentWindow* EditorStartup::addDocumentWindow(std::unique_ptr<Document> doc) {
    auto* window = new DocumentWindow(std::move(doc));
    QMdiSubWindow* sub = window_->mdiArea()->addSubWindow(window);
    sub->setWindowTitle(window->windowTitle());
    // Before the main window is shown its MDI area has no size yet.
    const QSize area = window_->mdiArea()->size();
    sub->resize(area.width() > 200 && area.height() > 150 ? area * 0.9 : QSize(720, 480));
    sub->show();
    window->setFocus();
    return window;
}

bool EditorStartup::openFile(const std::string& rawPath, bool readOnly, CodeChoice openCode) {
    const std::string path = startup::resolveAgainst(currentFolder(), rawPath);
    for (DocumentWindow* w : documentWindows())
        if (w->document().path() == path) {
            // Already open: it comes to the front; only /J moves its caret.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) window_->mdiArea()->setActiveSubWindow(sub);
            if (options_.jump) {
                w->view().goTo(size_t(options_.jumpLine), size_t(options_.jumpColumn));
            }
            return true;
        }
    auto& history = userdata::userData().history;
    const userdata::FileHistoryEntry* record = history.files.fileHistoryLookup(path);
    startup::StartOptions opts = options_;
    opts.openCode = openCode;
    const startup::OpenPlan plan = startup::planOpenFile(opts, CodeChoice::Default, record, false);
    auto doc = std::make_unique<Document>();
    doc->initialise();
    if (!doc->openDocument(path, plan.codeChoice)) return false;
    if (opts.openAsHtml || !opts.typeExtension.empty()) {
        doc->typeExtension = opts.openAsHtml ? ".html" : (opts.typeExtension[0] == '.' ? "" : ".") + opts.typeExtension;
        doc->applyFileType();
    }
    if (readOnly || ::access(path.c_str(), W_OK) != 0) doc->setReadOnly(true);
    DocumentWindow* w = addDocumentWindow(std::move(doc));
    // The view wraps at the auto-format column it had when the file was closed;
    // a record from outside the settings' range leaves the configured one.
    if (plan.autoFormatColumn && *plan.autoFormatColumn >= kAutoSplitColMin &&
        *plan.autoFormatColumn <= kAutoSplitColMax && *plan.autoFormatColumn != w->view().options().autoSplitCol) {
        view::ViewOptions options = w->view().options();
        options.autoSplitCol = *plan.autoFormatColumn;
        w->view().setOptions(options);
    }
    if (plan.caret) {
        w->view().goTo(size_t(plan.caret->first), size_t(plan.caret->second));
        // Back where the user left off, with that line in the middle of the window.
        if (plan.centreCaretLine && w->editWidget()) w->editWidget()->centreCaretRow();
    }
    history.recentFolders.push(currentFolder());
    return true;
}

void EditorStartup::newDocument() {
    // The plain new document (NewFile): numbered by the counter a restored
    // workspace or recovery raises, typed by the generic type's first pattern.
    auto doc = std::make_unique<Document>();
    if (!doc->newDocument()) return;
    doc->untitledName = untitled_.nextName();
    doc->typeExtension = newDocumentExtension(doc->settings().genericType.patterns);
    doc->applyFileType();
    doc->updateTitle();
    addDocumentWindow(std::move(doc));
}

std::string EditorStartup::takeCurrentProject() {
    const std::string current = settingsStore().getString("Others", "CurrProj", "");
    if (!current.empty()) settingsStore().writeString("Others", "CurrProj", "");
    return current;
}

bool EditorStartup::openProject(const std::string& path) {
    for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList()) sub->close();
    // Save Work & Exit may have named the workspace file itself in `CurrProj`.
    const std::string workspace = dataFilePath(dataFolder_, programPath_, tirn::DataFile::Workspace);
    if (path == workspace) return restoreWorkspace();
    if (!openProjectEntries(path, false)) return false;
    currentProject_ = path;
    return true;
}

bool EditorStartup::restoreWorkspace() {
    const std::string path = dataFilePath(dataFolder_, programPath_, tirn::DataFile::Workspace);
    if (!pathExists(path)) return false;
    const bool ok = openProjectEntries(path, true);
    ::unlink(path.c_str());
    return ok;
}

bool EditorStartup::openProjectEntries(const std::string& path, bool workspace) {
    std::string bytes;
    if (!userdata::readSmallFile(path, bytes, userdata::kProjectMaxBytes)) return false;
    const userdata::ProjectReadResult read = userdata::parseProjectFile(bytes);
    if (!read.ok) return false;
    const userdata::ProjectFile& p = read.project;
    window_->setGeometry(rectOf(p.mainPlacement));
    if (!p.currentFolder.empty()) QDir::setCurrent(qpath(p.currentFolder));
    QMdiSubWindow* active = nullptr;
    for (size_t i = 0; i < p.entries.size(); ++i) {
        const userdata::ProjectEntry& e = p.entries[i];
        DocumentWindow* w = nullptr;
        if (e.workCopy && workspace) {
            auto doc = std::make_unique<Document>();
            if (!doc->openDocument(e.path)) continue;
            const startup::RestoredTitle t = startup::titleFromWorkCopy(e.path);
            doc->setPath("", false);
            doc->untitledName = t.title;
            // A later New must not hand out the restored number again.
            untitled_.raiseTo(t.untitledNumber);
            doc->setModified(true);
            w = addDocumentWindow(std::move(doc));
            ::unlink(e.path.c_str());
        } else {
            if (!openFile(e.path, e.readOnly, CodeChoice::Default)) continue;
            w = documentWindows().empty() ? nullptr : documentWindows().back();
        }
        if (!w) continue;
        Document& doc = w->document();
        if (e.tab > 0) doc.editing.tabWidth = e.tab;
        if (e.column >= 0) doc.editing.wrapColumn = e.column;
        doc.editing.autoIndent = e.autoIndent != 0;
        doc.editing.multibyteSpaceIndent = e.dbcsSpaceIndent != 0;
        doc.editing.softTab = e.softTab != 0;
        doc.updateTitle();
        auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget());
        if (sub && e.placement.right > e.placement.left) sub->setGeometry(rectOf(e.placement));
        w->view().goTo(size_t(e.caretLine), 0);
        if (w->editWidget()) w->editWidget()->centreCaretRow();
        if (int(i) == p.activeIndex) active = sub;
    }
    if (active) {
        window_->mdiArea()->setActiveSubWindow(active);
        if (p.entries[size_t(p.activeIndex)].placement.showCmd == userdata::kShowMaximized) active->showMaximized();
    }
    return true;
}

int EditorStartup::recoverAutoSaved() {
    QtHost host(window_);
    return userdata::recoverAutoSaved(host, dataFolder_, [this](const userdata::RecoveryEntry& e, const std::string& aut) {
        auto doc = std::make_unique<Document>();
        // The copy holds the text in its memory form: UTF-8 for the Unicode
        // codes, the code page otherwise; the entry says how to save it again.
        const bool unicode = e.coding && isUnicodeFamily(e.coding->characterCode);
        if (!doc->openDocument(aut, unicode ? CodeChoice::Utf8 : CodeChoice::Ansi)) return false;
        if (e.coding) {
            doc->characterCode = e.coding->characterCode;
            doc->writeBom = e.coding->bom;
            doc->returnCode = e.coding->returnCode;
        }
        if (e.untitled) {
            doc->setPath("", false);
            doc->untitledName = e.name;
            // As after a restored workspace: New must not repeat the recovered number.
            untitled_.raiseTo(startup::titleFromWorkCopy(e.name).untitledNumber);
        } else {
            doc->setPath(e.name, false);
            doc->applyFileType();
        }
        doc->setModified(true);
        addDocumentWindow(std::move(doc));
        return true;
    });
}

// --- steps 15-22 --------------------------------------------------------------------
void EditorStartup::showMainWindow(startup::MainWindowShow show) {
    switch (show) {
    case startup::MainWindowShow::Hidden: break;
    case startup::MainWindowShow::SavedPlacement: window_->showAtSavedPlacement(); break;
    case startup::MainWindowShow::AsPlacedByProject: window_->show(); break;
    }
    // Whatever placed the window, the bars take their saved layout (the
    // default one on the first run) once it exists.
    window_->applyBarLayout(firstRun_);
}

bool EditorStartup::residentSetting() { return appSettings().Resident != 0; }

void EditorStartup::hideToNotificationArea() {
    // The window posts its own close and waits in the notification area; with
    // no notification area to wait in it shows itself instead.
    window_->startInNotificationArea();
}

void EditorStartup::startScripts(const std::string& startupScript) {
    if (startupScript.empty()) return;
    // A script that does not compile is opened at the failing line, then the
    // message says what is wrong there.
    struct ScriptHost : QtHost {
        ScriptHost(QWidget* parent, EditorStartup& owner) : QtHost(parent), owner(owner) {}
        void showScriptError(std::string_view path, int line, std::string_view text) override {
            const std::string file = spath(QDir::cleanPath(QDir::current().absoluteFilePath(qpath(std::string(path)))));
            if (line > 0 && pathExists(file) && owner.openFile(file, false, CodeChoice::Default))
                for (DocumentWindow* w : owner.documentWindows())
                    if (w->document().path() == file) w->view().goTo(size_t(line - 1), 0);
            messageBox(text, "Tirn Script", MbOk | MbIconExclamation);
        }
        EditorStartup& owner;
    } host(window_, *this);
    // Library scripts sit with the read-only defaults of an installed editor.
    runScriptFileOnce(startupScript, {dataFolder_, defaultsFolder_}, scriptShared_, ansiCodePage_, host);
}
void EditorStartup::endStarting() { settingsStore().endStartup(); }

void EditorStartup::postCommand(int id) {
    QTimer::singleShot(0, window_, [w = QPointer<MainWindow>(window_), id] {
        if (w) w->router().executeById(uint16_t(id));
    });
}

void EditorStartup::refreshTitles() {
    for (DocumentWindow* w : documentWindows()) w->document().updateTitle();
}

void EditorStartup::startAutoSaveClock() {
    lastActivityMs_ = nowMs();
    autoSaver_.start(dataFolder_, unsigned(::getpid()));
}

// --- running ------------------------------------------------------------------------
void EditorStartup::receiveHandOver(const QString& folder, const QStringList& args) {
    std::vector<std::string> list;
    for (const QString& a : args) list.push_back(spath(a));
    const std::string base = spath(folder);
    // Names are relative to the sender's folder, and so are "/" tokens that may be files.
    startup::ParsedCommandLine parsed =
        startup::parseSwitches(list, [&](const std::string& p) { return pathExists(startup::resolveAgainst(base, p)); });
    if (!folder.isEmpty()) QDir::setCurrent(folder);
    // The editor comes to the front, out of the notification area if need be.
    if (window_->isHidden()) window_->showAtSavedPlacement();
    else if (window_->isMinimized()) window_->showNormal();
    window_->raise();
    window_->activateWindow();
    options_ = parsed.options;
    bool project = false;
    if (!parsed.options.project.empty()) project = openProject(startup::resolveAgainst(base, parsed.options.project));
    const int opened = startup::openFromCommandLine(parsed.rest, base, parsed.options, pathExists, *this);
    // A start without file names asks for a new document, as at start-up.
    if (parsed.rest.empty() && !project && opened == 0) newDocument();
    options_ = {};
}

bool EditorStartup::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type t = event->type();
    if (t == QEvent::KeyPress || t == QEvent::MouseButtonPress || t == QEvent::InputMethod) lastActivityMs_ = nowMs();
    return QObject::eventFilter(watched, event);
}

void EditorStartup::tick() {
    const int seconds = appSettings().AutoSaveSec;
    if (seconds <= 0 || nowMs() - lastActivityMs_ <= int64_t(seconds) * 1000) return;
    lastActivityMs_ = nowMs();
    autoSaveNow();
}

void EditorStartup::autoSaveNow() {
    if (!window_ || !autoSaver_.started()) return;
    window_->commitActiveLine();
    std::vector<userdata::AutoSaveDocument> docs;
    for (DocumentWindow* w : documentWindows()) {
        Document& doc = w->document();
        userdata::AutoSaveDocument d;
        d.key = reinterpret_cast<uintptr_t>(&doc);
        d.readOnly = doc.readOnly();
        d.modified = doc.modified();
        d.changedSinceAutoSave = doc.changedSinceAutoSave;
        d.untitled = doc.path().empty();
        d.name = d.untitled ? doc.title().substr(0, doc.title().find('*')) : doc.path();
        d.coding = {doc.characterCode, doc.writeBom, doc.returnCode};
        d.text = [&doc] { return documentText(doc); };
        docs.push_back(std::move(d));
    }
    const userdata::AutoSaveResult r = autoSaver_.autoSave(docs);
    for (DocumentWindow* w : documentWindows())
        for (uintptr_t key : r.written)
            if (key == reinterpret_cast<uintptr_t>(&w->document())) w->document().changedSinceAutoSave = false;
}

bool EditorStartup::saveProject(const std::string& path, bool saveWork) {
    if (!window_) return false;
    window_->commitActiveLine();
    userdata::ProjectFile project;
    QMdiSubWindow* activeSub = window_->mdiArea()->activeSubWindow();
    for (QMdiSubWindow* sub : window_->mdiArea()->subWindowList(QMdiArea::CreationOrder)) {
        auto* w = qobject_cast<DocumentWindow*>(sub->widget());
        if (!w) continue;
        Document& doc = w->document();
        userdata::ProjectEntry e;
        if (!doc.path().empty()) {
            if (doc.modified() && !doc.save()) continue;
            e.path = doc.path();
        } else if (saveWork) {
            // The text goes unchanged to a work copy with a name of its own.
            const std::string title = doc.title().substr(0, doc.title().find_first_of("*<"));
            const std::string name =
                startup::workCopyName(title, [&](const std::string& n) { return pathExists(dataFolder_ + n); });
            if (!doc.saveDocument(dataFolder_ + name)) continue;
            e.path = dataFolder_ + name;
            e.workCopy = true;
            doc.setModified(false);   // kept in the copy: closing must not ask about it
        } else {
            continue;
        }
        const QRect g = sub->geometry();
        e.placement.showCmd = sub->isMaximized() ? userdata::kShowMaximized
                              : sub->isMinimized() ? userdata::kShowMinimized : userdata::kShowNormal;
        e.placement.left = g.left(), e.placement.top = g.top();
        e.placement.right = g.left() + g.width(), e.placement.bottom = g.top() + g.height();
        e.caretLine = int32_t(w->view().caret().lineNo);
        e.readOnly = doc.readOnly();
        e.tab = doc.editing.tabWidth;
        e.column = doc.editing.wrapColumn;
        e.autoIndent = doc.editing.autoIndent;
        e.dbcsSpaceIndent = doc.editing.multibyteSpaceIndent;
        e.softTab = doc.editing.softTab;
        if (sub == activeSub) project.activeIndex = int32_t(project.entries.size());
        project.entries.push_back(std::move(e));
    }
    const QRect g = window_->normalGeometry();
    project.mainPlacement.showCmd = window_->isMaximized() ? userdata::kShowMaximized : userdata::kShowNormal;
    project.mainPlacement.left = g.left(), project.mainPlacement.top = g.top();
    project.mainPlacement.right = g.left() + g.width(), project.mainPlacement.bottom = g.top() + g.height();
    project.currentFolder = currentFolder();
    const userdata::ProjectWriteResult written = userdata::formatProjectFile(project);
    if (written.skippedEntries > 0)
        host_.messageBox(QString(qstr(90103)).replace("%d", QString::number(written.skippedEntries)).toStdString(),
                         str(90001), MbOk | MbIconExclamation);
    return atomicWriteFile(path, written.bytes).ok;
}

void EditorStartup::saveWorkAndExit() {
    if (!window_) return;
    if (documentCount() == 0) {
        window_->close();
        return;
    }
    savingWork_ = true;
    const std::string target =
        !currentProject_.empty() ? currentProject_ : dataFilePath(dataFolder_, programPath_, tirn::DataFile::Workspace);
    if (saveProject(target, true)) settingsStore().writeString("Others", "CurrProj", target);
    currentProject_.clear();
    window_->close();
    savingWork_ = false;
}

bool EditorStartup::executeCommand(uint16_t id) {
    switch (id) {
    case kCommandNew: newDocument(); return true;  // NewFile
    case 58458: autoSaveNow(); return true;       // AutoBackupByHand
    case 58461: saveWorkAndExit(); return true;   // SaveWork&Exit
    case 32806: openProjectCommand(); return true;      // OpenProject
    case 32807: saveProjectCommand(); return true;      // SaveProject (as)
    case 32828: closeProjectCommand(); return true;     // CloseProject
    case 32804: startIndependentEditor(); return true;  // TirnOpen
    case 32834:                                   // Recently Used 100 Files
        runRecentFilesDialog(window_, userdata::userData().history.files.records(),
                             [this](const std::string& p) { return openFile(p, false, CodeChoice::Default); });
        return true;
    default: return false;
    }
}

bool EditorStartup::offerToSaveProject(unsigned buttons) {
    if (currentProject_.empty()) return true;
    int answer = IdYes;
    if (appSettings().SaveProject != 1) answer = host_.messageBox(str(203), str(90001), buttons | MbIconQuestion);
    if (answer == IdCancel) return false;
    if (answer == IdYes) saveProject(currentProject_);
    return true;
}

void EditorStartup::openProjectCommand() {
    if (!offerToSaveProject(MbYesNoCancel)) return;
    const QString path = QFileDialog::getOpenFileName(window_, QString(), QDir::currentPath(), qstr(90102), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (!path.isEmpty()) openProject(spath(path));
}

void EditorStartup::saveProjectCommand() {
    QFileDialog dialog(window_, QString(), QDir::currentPath(), qstr(90102));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("prf");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const std::string path = spath(dialog.selectedFiles().first());
    if (saveProject(path)) currentProject_ = path;
}

void EditorStartup::closeProjectCommand() {
    if (!currentProject_.empty() && appSettings().SaveProject != 1) {
        if (host_.messageBox(str(203), str(90001), MbYesNo | MbIconQuestion) == IdYes) saveProject(currentProject_);
    } else if (!currentProject_.empty()) {
        saveProject(currentProject_);
    }
    window_->mdiArea()->closeAllSubWindows();
    if (!window_->mdiArea()->subWindowList().isEmpty()) return;   // a save question was cancelled
    window_->showAtSavedPlacement();
    newDocument();
    currentProject_.clear();
}

void EditorStartup::startIndependentEditor() {
    const QStringList files = QFileDialog::getOpenFileNames(window_, QString(), QDir::currentPath(), QString(), nullptr,
                                                            QFileDialog::DontUseNativeDialog);
    if (files.isEmpty()) return;
    // File names go as separate arguments after "--": no shell, and a name
    // that looks like a switch stays a name.
    QStringList args{"--"};
    args += files;
    QProcess process;
    process.setProgram(qpath(programPath_));
    process.setArguments(args);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kIndependentFlag, "1");
    process.setProcessEnvironment(env);
    if (!process.startDetached())
        host_.messageBox(QString(qstr(90104)).replace("%s", process.errorString()).toStdString(), str(90001),
                         MbOk | MbIconExclamation);
}

bool EditorStartup::Commands::executeCommand(uint16_t id) {
    return owner_.executeCommand(id) || window_.executeCommand(id);
}
commands::CommandState EditorStartup::Commands::commandState(uint16_t id) const {
    return window_.commandState(id);
}
commands::CommandTarget* EditorStartup::Commands::activeView() { return window_.activeView(); }
void EditorStartup::Commands::commitActiveLine() { window_.commitActiveLine(); }
bool EditorStartup::Commands::isClosed() const { return window_.isClosed(); }

void EditorStartup::finish() {
    auto& data = userdata::userData();
    userdata::saveHistory(dataFilePath(dataFolder_, programPath_, tirn::DataFile::History), data.history);
    userdata::saveDataFile(dataFilePath(dataFolder_, programPath_, tirn::DataFile::Data), data.data);
    autoSaver_.stop();
    startup::workFolder().remove();
}

}  // namespace tirn::gui
