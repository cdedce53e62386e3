// JumpLine, TagJump, BackToTag, Grep and OpenFolder on the main window.
#include "gui/search/search_commands.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStatusBar>
#include <algorithm>

#include "core/app/ansi_text.h"
#include "core/frame/app_context.h"
#include "core/platform/code_page.h"
#include "core/search/folder_chooser.h"
#include "core/search/folder_walk.h"
#include "core/search/grep_matcher.h"
#include "core/search/grep_workers.h"
#include "core/search/tag_line.h"
#include "core/document/open_decisions.h"
#include "gui/app/document_windows.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"
#include "gui/frame/main_window.h"
#include "gui/search/escape_watch.h"
#include "gui/search/folder_dialogs.h"
#include "gui/search/grep_dialog.h"
#include "gui/search/jump_dialog.h"
#include "gui/search/output_window.h"
#include "gui/view/document_window.h"
#include "gui/view/edit_widget.h"

namespace tirn::gui {

using commands::CommandId;

namespace {

// Appended to the search folder to form the output document's path. The output window itself is
// found by its mark, not by this name.
constexpr char kOutputName[] = "#Output#";
// Minimum interval between repaints of the output while grep runs, so a burst of results does not
// repaint once per line.
constexpr int kRefreshMs = 200;

// Keeps everything up to and including the last '/': "src/a.c" gives "src/", while a bare "a.c"
// gives an empty string, which tagJump replaces with the current folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Text of a document's memory form in UTF-8 (file names and patterns are UTF-8).
std::string utf8Of(std::string_view text, const Document& doc) {
    // Text already held as UTF-8 passes through unchanged. Any other memory form is converted from
    // the ANSI code page in the document's own settings.
    if (doc.memoryForm() == MemoryForm::Utf8) return std::string(text);
    CodePageConverter conv(doc.settings().ansiCodePage);
    std::string out;
    conv.toUtf8(text, out);
    return out;
}

// Moves value to the front after erasing any earlier copy, so each entry appears once, then cuts
// the list to kDialogHistoryMax entries.
void pushFront(std::vector<std::string>& list, const std::string& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
    list.insert(list.begin(), value);
    if (list.size() > userdata::kDialogHistoryMax) list.resize(userdata::kDialogHistoryMax);
}

}  // namespace

SearchCommands::SearchCommands(MainWindow& window, AppContext& context,
                               std::function<bool(const std::string&)> openFile, std::string dataFolder)
    : QObject(&window), window_(window), context_(context), openFile_(std::move(openFile)),
      dataFolder_(std::move(dataFolder)) {}

void SearchCommands::install() {
    // The static handles predicate goes in with the handler, so the window can ask which ids this
    // object takes before it calls run.
    window_.addCommandHandler([this](CommandId id) { return run(id); }, &SearchCommands::handles);
}

struct SearchCommands::Command {
    CommandId id;
    bool (SearchCommands::*run)();
};

const SearchCommands::Command* SearchCommands::find(CommandId id) {
    // Static table scanned linearly. For an unlisted id find returns nullptr and run returns
    // false, while every listed command returns true even when it ends without doing anything.
    static const Command kCommands[] = {
        {CommandId::JumpLine, &SearchCommands::jumpLine},   {CommandId::TagJump, &SearchCommands::tagJump},
        {CommandId::BackToTag, &SearchCommands::backToTag}, {CommandId::Grep, &SearchCommands::findInFiles},
        {CommandId::OpenFolder, &SearchCommands::openFolder},
    };
    for (const Command& c : kCommands)
        if (c.id == id) return &c;
    return nullptr;
}

bool SearchCommands::handles(CommandId id) { return find(id) != nullptr; }

bool SearchCommands::run(CommandId id) {
    const Command* c = find(id);
    return c && (this->*c->run)();
}

DocumentWindow* SearchCommands::activeDocumentWindow() const {
    QMdiSubWindow* sub = window_.mdiArea()->activeSubWindow();
    return sub ? qobject_cast<DocumentWindow*>(sub->widget()) : nullptr;
}

EditWidget* SearchCommands::activeEditWidget() const {
    DocumentWindow* w = activeDocumentWindow();
    return w ? w->editWidget() : nullptr;
}

DocumentWindow* SearchCommands::windowOfPath(const std::string& path) const {
    for (DocumentWindow* w : documentWindowsOf(&window_))
        if (w->document().path() == path) return w;
    return nullptr;
}

bool SearchCommands::jumpLine() {
    EditWidget* widget = activeEditWidget();
    if (!widget) return true;
    // The radio button starts from the NonLogicalLine setting. Cancelling, or having no active
    // edit widget, does nothing and reports nothing to the macro recorder.
    JumpDialog dialog(context_.settings.NonLogicalLine != 0, &window_);
    if (dialog.exec() != QDialog::Accepted) return true;
    // The macro recorder receives the number and the kind as 32-bit values, after OK and before
    // the jump runs.
    context_.keyMacros.recorder().reportArguments(
        CommandId::JumpLine, {int32_t(dialog.lineNumber()), int32_t(dialog.physical())});
    widget->view().jumpToLine(dialog.lineNumber(), dialog.physical());
    widget->repaintAll();
    return true;
}

bool SearchCommands::tagJump() {
    DocumentWindow* from = activeDocumentWindow();
    if (!from) return true;
    const Document& doc = from->document();
    const view::TextPos caret = from->view().caret();
    // A caret with no line gives nothing to parse. A line that holds no tag reference only beeps.
    if (!caret.line) return true;
    const search::TagReference ref = search::parseTagLine(caret.line->content(), doc.memoryForm());
    if (!ref.found) {
        QApplication::beep();
        return true;
    }
    // Relative names are taken from the folder of the document holding the line.
    std::string holder = folderOf(doc.path());
    // A relative name in the tag is resolved against holder. The result is cleaned before it is
    // opened and then compared with open documents' paths.
    if (holder.empty()) holder = search::currentFolder();
    search::enterFolder(holder);
    const std::string path = spath(QDir::cleanPath(qpath(search::resolveTagPath(utf8Of(ref.name, doc), holder))));
    // The subwindow holding the tag line is where BackToTag later returns.
    auto* origin = qobject_cast<QMdiSubWindow*>(from->parentWidget());
    if (!openFile_(path)) return true;
    DocumentWindow* target = windowOfPath(path);
    if (!target) return true;
    const size_t line = size_t(std::min<uint64_t>(ref.line - 1, SIZE_MAX));
    target->view().goTo(line, ref.column ? size_t(ref.column - 1) : 0);
    if (target->editWidget()) {
        target->editWidget()->centreCaretRow();
        target->editWidget()->setFocus();
    }
    // Only a jump into another window pushes a return point; a jump within the same document
    // pushes nothing. The subwindow's address serves as its id.
    if (origin && target != from) tagReturns_.push(reinterpret_cast<uintptr_t>(origin));
    return true;
}

bool SearchCommands::backToTag() {
    const QList<QMdiSubWindow*> open = window_.mdiArea()->subWindowList();
    // pop receives a test that a candidate is still among the open subwindows, so the address is
    // only turned back into a pointer for a window that still exists. A result of 0 means there is
    // nowhere to return.
    const uint64_t id = tagReturns_.pop([&open](uint64_t candidate) {
        return std::any_of(open.begin(), open.end(),
                           [candidate](QMdiSubWindow* s) { return reinterpret_cast<uintptr_t>(s) == candidate; });
    });
    if (!id) return true;
    auto* sub = reinterpret_cast<QMdiSubWindow*>(uintptr_t(id));
    window_.mdiArea()->setActiveSubWindow(sub);
    if (sub->widget()) sub->widget()->setFocus();
    return true;
}

bool SearchCommands::openFolder() {
    // Built over the user's favourites list, the data folder and BackUpPath. On OK the Open File
    // command runs through the router.
    FavouriteFolders favourites{context_.userData.data.favourites, dataFolder_, context_.settings.BackUpPath};
    FavouriteFoldersDialog dialog(favourites, &window_);
    if (dialog.exec() != QDialog::Accepted) return true;
    window_.router().executeById(CommandId::OpenFile);
    return true;
}

namespace {

// The output document: the one marked as such when open (emptied), else a new one.
DocumentWindow* prepareOutput(MainWindow& window, AppContext& context, const std::string& folder) {
    // A window found by its mark is brought forward and emptied to one blank line. Its path is
    // reset to the new folder so the title shows where this run searched.
    const std::string path = folder + kOutputName;
    for (DocumentWindow* w : documentWindowsOf(&window)) {
        if (!isInOutputWindow(w)) continue;
        Document& doc = w->document();
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) {
            window.mdiArea()->setActiveSubWindow(sub);
            sub->showNormal();
        }
        LineList fresh;
        fresh.appendText("");
        // The single empty line swapped in is the anchor that append inserts before, so it always
        // stays last.
        doc.lines().swapLines(fresh);
        doc.setPath(path, false);
        doc.updateTitle();
        return w;
    }
    auto doc = std::make_unique<Document>(context.documents);
    // If newDocument fails the caller gets nullptr, restores the folder and stops. A new output
    // document is read-only, UTF-8, with tab width 8 and wrap column 256.
    if (!doc->newDocument()) return nullptr;
    doc->characterCode = CharacterCode::Utf8;   // names and lines of every code, as UTF-8
    doc->setPath(path, false);
    doc->editing.tabWidth = 8;
    doc->editing.wrapColumn = 256;
    doc->setReadOnly(true);
    doc->updateTitle();
    DocumentWindow* w = addDocumentWindow(window, std::move(doc));
    markOutputWindow(w);
    return w;
}

}  // namespace

// The dialog changes the current folder at once, so previousFolder is re-entered on every way out:
// cancel, empty pattern, refused pattern, no output window, and normal completion.
bool SearchCommands::findInFiles() {
    AppSettings& s = context_.settings;
    const std::string previousFolder = search::currentFolder();
    // The last grep folder is entered first, so the dialog and any script without its own folder
    // start there.
    if (!s.GrepDir.empty()) search::enterFolder(s.GrepDir);

    GrepDialogValues values;
    values.masks = s.GrepMask.empty() ? "*.*" : s.GrepMask;
    values.options = search::parseGrepOptions(s.GrepOption);
    auto& history = context_.userData.history;
    for (const auto& p : history.findPatterns) values.patternHistory.push_back(p.text);
    values.folderHistory = history.grepFolders;
    values.maskChoices.push_back("*.*");
    const DocumentSettings& types = context_.documents.settings;
    if (!types.cSource.patterns.empty()) values.maskChoices.push_back(types.cSource.patterns);
    for (const auto& t : types.userTypes)
        if (!t.patterns.empty()) values.maskChoices.push_back(t.patterns);
    if (DocumentWindow* w = activeDocumentWindow()) {
        values.documentFolder = folderOf(w->document().path());
        // Selected text in the active document becomes the pattern. When nothing is selected, the
        // newest history entry is used instead.
        values.pattern = utf8Of(w->view().selectedLineText(), w->document());
    }
    if (values.pattern.empty() && !values.patternHistory.empty()) values.pattern = values.patternHistory.front();

    // A pending script request replaces the dialog entirely and is cleared so it is used only
    // once. Its empty masks keep the defaults, and its empty folder keeps the current one.
    if (auto& pending = context_.find.pendingGrep) {
        // A script's values instead of the dialog's.
        values.pattern = pending->pattern;
        values.masks = pending->masks.empty() ? values.masks : pending->masks;
        values.options = search::parseGrepOptions(pending->letters);
        if (!pending->folder.empty()) search::enterFolder(pending->folder);
        pending.reset();
    } else {
        GrepDialog dialog(values, &window_);
        const int answer = dialog.exec();
        // Values and saved option letters are taken even when the dialog is cancelled, so Save
        // Options takes effect either way.
        values = dialog.values();
        if (dialog.optionsSaved())
            context_.store.setStringIfChanged("Settings", "GrepOption", s.GrepOption,
                                              search::grepOptionLetters(values.options));
        if (answer != QDialog::Accepted) {
            search::enterFolder(previousFolder);
            return true;
        }
    }
    // Whatever folder is current after the dialog or the script is the one searched.
    const std::string folder = search::currentFolder();
    const int codePage = context_.documents.settings.ansiCodePage;
    // The macro recorder receives the pattern, folder and masks converted to the ANSI code page,
    // plus the option letters.
    context_.keyMacros.recorder().reportArguments(
        CommandId::Grep, {utf8ToAnsi(values.pattern, codePage), utf8ToAnsi(folder, codePage),
                          utf8ToAnsi(values.masks, codePage), search::grepOptionLetters(values.options)});
    // GrepDir and the folder history are updated before the empty-pattern check, so a run stopped
    // for an empty pattern still records its folder.
    context_.store.setStringIfChanged("Others", "GrepDir", s.GrepDir, folder);
    pushFront(history.grepFolders, folder + values.masks);
    if (!values.pattern.empty()) {
        const userdata::TextWithOptions entry{values.pattern, search::grepOptionLetters(values.options)};
        auto& patterns = history.findPatterns;
        // Same front-insertion as pushFront, but matching on text only, so an old entry with the
        // same pattern is replaced by one carrying the current option letters.
        patterns.erase(std::remove_if(patterns.begin(), patterns.end(),
                                      [&](const auto& p) { return p.text == entry.text; }),
                       patterns.end());
        patterns.insert(patterns.begin(), entry);
        if (patterns.size() > userdata::kDialogHistoryMax) patterns.resize(userdata::kDialogHistoryMax);
    }
    if (values.pattern.empty()) {
        QApplication::beep();
        window_.showStatusCode(4);
        search::enterFolder(previousFolder);
        return true;
    }
    std::string refused;
    const std::unique_ptr<search::LineMatcher> matcher =
        search::makeGrepMatcher(values.pattern, values.options, context_.documents.settings.ansiCodePage, refused);
    if (!matcher) {
        QMessageBox::information(&window_, qstr(93050), toQ(refused));
        search::enterFolder(previousFolder);
        return true;
    }

    // The output document is touched only once a matcher exists, so a refused pattern leaves any
    // earlier results in place.
    DocumentWindow* output = prepareOutput(window_, context_, folder);
    if (!output) {
        search::enterFolder(previousFolder);
        return true;
    }
    Document& outDoc = output->document();
    EditWidget* outWidget = output->editWidget();

    search::GrepRequest request;
    request.folder = folder;
    request.masks = values.masks;
    request.subfolders = values.options.subfolders;
    request.fullPath = values.options.fullPath;
    request.read = readOptionsFor(context_.documents.settings, CodeChoice::Default);
    request.workers = search::defaultGrepWorkers();

    EscapeWatch watch;
    QElapsedTimer sinceRefresh;
    sinceRefresh.start();
    const QString finding = qstr(93010);
    // Splits text at '\n' and inserts each piece before the last line. "a.c(3): x\nb.c(9): y\n"
    // adds two lines, and the trailing newline adds no empty line.
    auto append = [&](const std::string& text) {
        LineList& lines = outDoc.lines();
        std::string_view rest = text;
        while (!rest.empty()) {
            const size_t nl = rest.find('\n');
            lines.insertTextBefore(rest.substr(0, nl), lines.last());
            rest.remove_prefix(nl == std::string_view::npos ? rest.size() : nl + 1);
        }
        if (outWidget && sinceRefresh.elapsed() >= kRefreshMs) {
            sinceRefresh.restart();
            outWidget->repaintAll();
        }
    };
    search::GrepSink sink;
    sink.result = append;
    // Results and skipped-file notices both go into the output as text.
    sink.skipped = append;
    sink.searching = [&](const std::string& name) {
        window_.statusBar()->showMessage(finding + ' ' + qpath(name));
    };
    sink.stopRequested = [&watch] { return watch.stopRequested(); };
    // Gives runGrep the lines of a path already open in a window, except the output itself.
    // Returns nullopt for any path not open.
    sink.openText = [this, output](const std::string& path) -> std::optional<search::OpenText> {
        DocumentWindow* w = windowOfPath(path);
        if (!w || w == output) return std::nullopt;
        search::OpenText text;
        text.form = w->document().memoryForm();
        for (const Line* l = w->document().lines().first(); l; l = l->next()) text.lines.emplace_back(l->content());
        return text;
    };
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor override is set around the run and restored afterwards.
    const search::GrepSummary summary = search::runGrep(
        request, *matcher, sink,
        search::grepMatcherFactory(values.pattern, values.options, context_.documents.settings.ansiCodePage));
    QApplication::restoreOverrideCursor();
    window_.statusBar()->clearMessage();
    // The first result is where a tag jump starts from.
    output->view().goTo(0, 0);
    if (outWidget) outWidget->repaintAll();
    // The status code shown depends on whether any match was found.
    window_.showStatusCode(summary.matches ? 1 : 4);
    // GrepMask is saved only after a run has completed.
    context_.store.setStringIfChanged("Others", "GrepMask", s.GrepMask, values.masks);
    search::enterFolder(previousFolder);
    return true;
}

}  // namespace tirn::gui
