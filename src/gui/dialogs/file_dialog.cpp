// The extended open and save dialogs: Qt's own (non-native) file dialog with
// the editor's panel added below its grid.
#include "gui/dialogs/file_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <utility>

#include "core/document/document.h"
#include "core/files/file_preview.h"
#include "core/files/files_strings.h"
#include "core/files/folder_places.h"
#include "core/files/wildcard.h"
#include "core/frame/app_context.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"
#include "gui/dialogs/found_files_dialog.h"

namespace tirn::gui {

namespace {

// What each caller asks of the dialog.
struct UseOptions {
    files::DialogKind kind;
    // Picks ExistingFiles over ExistingFile in open dialogs.
    bool severalFiles;
    bool fileMustExist;
    // When false, Qt's overwrite question is switched off.
    bool confirmReplace;
};
// SaveAs and CopyToFile share one setup. AppendFile is a save dialog without the overwrite
// question.
UseOptions optionsOf(FileDialogUse use) {
    using K = files::DialogKind;
    switch (use) {
    case FileDialogUse::OpenFiles: return {K::Open, true, false, false};
    case FileDialogUse::PasteFromFile: return {K::Open, false, true, false};
    case FileDialogUse::SaveAs:
    case FileDialogUse::CopyToFile: return {K::Save, false, false, true};
    case FileDialogUse::AppendFile: return {K::Save, false, false, false};
    }
    // Reached only for a value outside the named enumerators.
    return {K::Open, false, false, false};
}

// Folder history entries end in '/', for example "/home/a" becomes "/home/a/", so the same folder
// is recorded in one form.
QString withSlash(QString folder) {
    if (!folder.endsWith('/')) folder += '/';
    return folder;
}

// A filter as Qt takes it: the shown text, then the masks in Qt's form, which
// the dialog hides (HideNameFilterDetails) so the text reads as the settings say.
QString qtFilter(const files::FileFilter& f) {
    // For example, the text "Text" with its masks gives "Text (masks)". qtFilterIndex matches
    // either this whole string or the text alone.
    return toQ(f.text) + " (" + toQ(files::nameFilterMasks(f.patterns)) + ")";
}

}  // namespace

ExtendedFileDialog::ExtendedFileDialog(AppContext& context, const FileDialogRequest& request, QWidget* parent)
    : QFileDialog(parent), context_(context), request_(request) {
    const UseOptions use = optionsOf(request.use);
    const bool save = use.kind == files::DialogKind::Save;
    // Qt's own dialog: the panel below needs its grid, and a desktop portal
    // missing would answer "cancelled" at once.
    setOption(QFileDialog::DontUseNativeDialog);
    setOption(QFileDialog::HideNameFilterDetails);
    // The overwrite prompt is turned off exactly when the use does not ask to confirm a replace.
    setOption(QFileDialog::DontConfirmOverwrite, !use.confirmReplace);
    setWindowTitle(qstr(save ? files::StrSaveAsTitle : files::StrOpenTitle));
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Save accepts any name. Open accepts one existing file, or several for OpenFiles.
    setFileMode(save ? QFileDialog::AnyFile : use.severalFiles ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    setSizeGripEnabled(true);

    filters_ = files::fileFilters(context.settings);
    QStringList names;
    if (!request.pattern.isEmpty()) {
        const std::string p = spath(request.pattern);
        // A caller's pattern goes first as its own filter, with the pattern as both text and
        // masks. It is then the one selected, as index 0.
        filters_.insert(filters_.begin(), files::FileFilter{p, p, -1, false});
    }
    for (const files::FileFilter& f : filters_) names << qtFilter(f);
    setNameFilters(names);
    // Without a pattern, initialFilter picks by dialog kind and the document type's extension.
    const int first = request.pattern.isEmpty()
                          ? files::initialFilter(filters_, use.kind, request.typeExtension)
                          : 0;
    // names.value gives an empty string for an index out of range.
    selectNameFilter(names.value(first));
    // With no folder given, the dialog opens in the current folder, which runFileDialog may have
    // just set from startFolder.
    setDirectory(request.folder.isEmpty() ? QDir::currentPath() : request.folder);
    if (!request.name.isEmpty()) selectFile(request.name);
    // Built after setAcceptMode, because buildPanel reads the accept mode to show the BOM box or
    // the read-only box.
    buildPanel();

    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { showPreview(path); });
    connect(this, &QFileDialog::directoryEntered, this, [this](const QString& folder) {
        // The dialog works on the current folder, and the history follows it.
        QDir::setCurrent(folder);
        if (context_.folderPlaces) context_.folderPlaces->folderEntered(spath(withSlash(folder)));
    });
    // The starting folder is recorded too, so history begins where the dialog opened.
    if (context_.folderPlaces) context_.folderPlaces->folderEntered(spath(withSlash(directory().absolutePath())));

    const int cx = context.settings.FileCX, cy = context.settings.FileCY;
    // The size kept by done() is reused only when both sides are positive. Otherwise Qt's default
    // size stands.
    if (cx > 0 && cy > 0) resize(cx, cy);
}

void ExtendedFileDialog::buildPanel() {
    const bool save = acceptMode() == QFileDialog::AcceptSave;
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);

    preview_ = new QPlainTextEdit(panel);
    preview_->setObjectName("filePreview");
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    preview_->setAccessibleName(qstr(files::StrPreview));
    preview_->setMinimumHeight(fontMetrics().lineSpacing() * 6);
    info_ = new QLabel(panel);
    info_->setObjectName("fileInfo");

    auto* codeLabel = new QLabel(qstr(files::StrCharacterCode), panel);
    codes_ = new QComboBox(panel);
    codes_->setObjectName("characterCode");
    // Items are added in codeChoiceNames order. codeChoice() turns row i into CodeChoice(i + 1).
    for (const std::string& n : files::codeChoiceNames(context_.documents.settings.ansiCodePage)) codes_->addItem(toQ(n));
    codeLabel->setBuddy(codes_);

    bom_ = new QCheckBox(qstr(files::StrInsertBom), panel);
    bom_->setObjectName("insertBom");
    // The caller's insertBom wins. Without one, the AddBOM setting decides.
    bom_->setChecked(request_.insertBom.value_or(context_.settings.AddBOM != 0));
    // The BOM box shows only in save dialogs and the read-only box only in open dialogs. answer()
    // still reads both.
    bom_->setVisible(save);
    readOnly_ = new QCheckBox(qstr(files::StrReadOnlyBox), panel);
    readOnly_->setObjectName("readOnly");
    readOnly_->setVisible(!save);

    auto* back = new QToolButton(panel);
    back->setArrowType(Qt::LeftArrow);
    back->setToolTip(qstr(files::StrHistoryBack));
    back->setAccessibleName(qstr(files::StrHistoryBack));
    auto* forward = new QToolButton(panel);
    forward->setArrowType(Qt::RightArrow);
    forward->setToolTip(qstr(files::StrHistoryForward));
    forward->setAccessibleName(qstr(files::StrHistoryForward));
    auto* favourites = new QPushButton(qstr(files::StrFavorites), panel);
    auto* search = new QPushButton(qstr(files::StrSearch), panel);
    search->setObjectName("searchFiles");
    auto* archive = new QPushButton(qstr(files::StrArchive), panel);
    auto* deflate = new QPushButton(qstr(files::StrDeflate), panel);
    // The archive commands arrive with the external programs; until then the
    // buttons say so instead of doing nothing.
    for (QPushButton* b : {archive, deflate}) {
        b->setEnabled(false);
        b->setToolTip(qstr(files::StrArchiveNotYet));
    }
    // autoDefault is off so Enter keeps accepting the dialog instead of pressing one of these
    // buttons.
    for (QPushButton* b : {favourites, search, archive, deflate}) b->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(codeLabel);
    row->addWidget(codes_);
    row->addWidget(bom_);
    row->addWidget(readOnly_);
    row->addStretch(1);
    row->addWidget(back);
    row->addWidget(forward);
    row->addWidget(favourites);
    row->addWidget(search);
    row->addWidget(archive);
    row->addWidget(deflate);
    grid->addWidget(info_, 0, 0);
    grid->addWidget(preview_, 1, 0);
    grid->addLayout(row, 2, 0);

    // Below everything Qt's dialog shows, across its whole width.
    if (auto* dialogGrid = qobject_cast<QGridLayout*>(layout()))
        dialogGrid->addWidget(panel, dialogGrid->rowCount(), 0, 1, dialogGrid->columnCount());

    connect(codes_, &QComboBox::currentIndexChanged, this, [this] { codeChanged(); });
    connect(back, &QToolButton::clicked, this, [this] { stepHistory(true); });
    connect(forward, &QToolButton::clicked, this, [this] { stepHistory(false); });
    connect(favourites, &QPushButton::clicked, this, [this] { chooseFavourite(); });
    connect(search, &QPushButton::clicked, this, [this] { searchFiles(); });
    // Called once so the BOM box starts enabled or disabled to match the first code choice.
    codeChanged();
}

// Finds the name field by its object name inside Qt's dialog. It is null when no such child
// exists, and every caller checks.
QLineEdit* ExtendedFileDialog::fileNameField() const { return findChild<QLineEdit*>("fileNameEdit"); }

// Row 0 gives CodeChoice 1. An empty combo's -1 gives 0.
CodeChoice ExtendedFileDialog::codeChoice() const { return CodeChoice(codes_->currentIndex() + 1); }

void ExtendedFileDialog::codeChanged() {
    bom_->setEnabled(files::bomApplies(codeChoice()));
    // The same file is previewed again, read in the newly chosen code.
    showPreview(shownPath_);
}

void ExtendedFileDialog::showPreview(const QString& path) {
    shownPath_ = path;
    // An empty path, with nothing selected, shows an empty preview and empty info.
    const files::Preview p = path.isEmpty() ? files::Preview{}
                                            : files::previewFile(spath(path), codeChoice(), context_.documents.settings);
    preview_->setPlainText(toQ(p.text));
    info_->setText(toQ(p.info));
}

void ExtendedFileDialog::goToFolder(const QString& folder) {
    QLineEdit* field = fileNameField();
    // The typed name is saved before setDirectory and put back afterwards, so changing folder
    // keeps it.
    const QString typed = field ? field->text() : QString();
    setDirectory(folder);
    QDir::setCurrent(folder);
    // Unlike stepHistory, going to a folder records it in the history.
    if (context_.folderPlaces) context_.folderPlaces->folderEntered(spath(withSlash(folder)));
    if (field) {
        field->setText(typed);
        // Selected so that typing replaces it.
        field->selectAll();
    }
}

void ExtendedFileDialog::stepHistory(bool back) {
    if (!context_.folderPlaces) return;
    const std::optional<std::string> folder =
        back ? context_.folderPlaces->stepBack() : context_.folderPlaces->stepForward();
    // nullopt at either end of the history leaves the dialog where it is.
    if (!folder) return;
    // Stepping moves within the history; it records nothing new.
    QLineEdit* field = fileNameField();
    const QString typed = field ? field->text() : QString();
    setDirectory(qpath(*folder));
    QDir::setCurrent(qpath(*folder));
    if (field) field->setText(typed);
}

void ExtendedFileDialog::chooseFavourite() {
    const std::vector<std::string> folders =
        context_.folderPlaces ? context_.folderPlaces->favouriteFolders() : std::vector<std::string>{};
    QMenu menu(this);
    // At most 16 entries, each with a hex digit mnemonic 0..f. For example, i = 10 gives "&a
    // /path". '&' in paths is doubled so it shows as itself.
    for (size_t i = 0; i < folders.size() && i < 16; ++i) {
        QString text = qpath(folders[i]);
        text.replace('&', "&&");
        menu.addAction(QString("&%1 %2").arg(QString::number(int(i), 16), text))->setData(qpath(folders[i]));
    }
    // With no favourites, a disabled entry shows the caption without its mnemonic. It carries no
    // data.
    if (folders.empty()) menu.addAction(qstr(files::StrFavorites).remove('&'))->setEnabled(false);
    const QAction* chosen = menu.exec(QCursor::pos());
    // Null when the menu is dismissed. Null data means an entry that is not a folder.
    if (!chosen || chosen->data().isNull()) return;
    const QString folder = chosen->data().toString();
    // A favourite whose folder no longer exists gives a warning naming it, and the dialog stays
    // put.
    if (!QDir(folder).exists()) {
        QMessageBox::warning(this, windowTitle(), toQ(fillIn(str(files::StrFileGone), {spath(folder)})));
        return;
    }
    goToFolder(folder);
}

void ExtendedFileDialog::searchFiles() {
    QLineEdit* field = fileNameField();
    // The typed name is the search pattern. With no field, or no usable pattern, the user gets a
    // message instead of a search.
    const std::optional<std::string> pattern = files::searchPattern(field ? spath(field->text()) : std::string());
    if (!pattern) {
        QMessageBox::information(this, windowTitle(), qstr(files::StrNoSearchPattern));
        return;
    }
    // Kept so the current folder can be put back when no file is chosen from the results.
    const QString remembered = QDir::currentPath();
    FoundFilesDialog found(directory().absolutePath(), qpath(*pattern), context_.documents.settings, this);
    if (found.exec() == QDialog::Accepted && !found.chosenPath().isEmpty()) {
        const QFileInfo file(found.chosenPath());
        // The chosen file's folder is entered and recorded, and its name selected and typed into
        // the field.
        goToFolder(file.absolutePath());
        selectFile(file.fileName());
        if (field) field->setText(file.fileName());
    } else {
        QDir::setCurrent(remembered);
    }
}

void ExtendedFileDialog::accept() {
    QLineEdit* field = fileNameField();
    // Only save dialogs complete the typed name. Open dialogs go straight to Qt's accept.
    if (acceptMode() == QFileDialog::AcceptSave && field) {
        const QString typed = field->text();
        const QFileInfo target(directory(), typed);
        const int index = qtFilterIndex();
        files::SaveNameInput in;
        in.text = spath(typed);
        // True only for a non-empty name that is an existing folder under the dialog's folder.
        in.namesFolder = !typed.isEmpty() && target.isDir();
        // Null when the selected index is past filters_.
        in.filter = index < int(filters_.size()) ? &filters_[size_t(index)] : nullptr;
        // True for the third filter onwards.
        in.laterFilter = index >= 2;
        in.typeExtension = request_.typeExtension;
        in.defaultPatterns = context_.settings.types[size_t(FileType::Generic)].Ext;
        const files::SaveNameResult out = files::completeSaveName(in);
        // A name that means a folder opens that folder and clears the field. The dialog stays open
        // instead of accepting.
        if (out.enterFolder) {
            goToFolder(target.absoluteFilePath());
            field->clear();
            return;
        }
        // The completed name replaces what was typed, and Qt's accept then reads it from the
        // field.
        field->setText(qpath(out.text));
    }
    QFileDialog::accept();
}

int ExtendedFileDialog::qtFilterIndex() const {
    // With the details hidden Qt answers the shown text, else the whole filter.
    const QString selected = selectedNameFilter();
    for (size_t i = 0; i < filters_.size(); ++i)
        if (selected == toQ(filters_[i].text) || selected == qtFilter(filters_[i])) return int(i);
    return 0;
}

void ExtendedFileDialog::done(int result) {
    // The box and the size are kept for the next dialog, whatever the answer.
    AppSettings& s = context_.settings;
    // AddBOM is stored only from save dialogs, the only ones that show the box.
    if (acceptMode() == QFileDialog::AcceptSave)
        context_.store.setIntIfChanged("Settings", "AddBOM", s.AddBOM, bom_->isChecked() ? 1 : 0);
    context_.store.setIntIfChanged("Settings", "FileCX", s.FileCX, width());
    context_.store.setIntIfChanged("Settings", "FileCY", s.FileCY, height());
    // done() runs for both OK and Cancel, so the size is kept either way.
    QFileDialog::done(result);
}

FileDialogAnswer ExtendedFileDialog::answer() const {
    FileDialogAnswer a;
    a.files = selectedFiles();
    // The read-only box counts only in open dialogs, where it is visible.
    a.readOnly = acceptMode() == QFileDialog::AcceptOpen && readOnly_->isChecked();
    a.codeChoice = codeChoice();
    a.insertBom = bom_->isChecked();
    return a;
}

namespace {

// The folder a dialog starts in, which becomes the current folder: the active
// document's (unless it lies in the work folder), or for the first dialog of
// the session over an untitled document `InitialDir` when set.
QString startFolder(const AppContext& context, const FileDialogRequest& request) {
    static bool firstDialog = true;   // process-wide: "the first dialog since the program started"
    // exchange clears the flag on the first call even when an early return follows. Only that
    // first call can ever use InitialDir.
    const bool first = std::exchange(firstDialog, false);
    // A folder named by the caller wins over everything else.
    if (!request.folder.isEmpty()) return request.folder;
    const Document* doc = request.activeDocument;
    if (!doc) return {};
    const std::string& work = context.workFolder.path();
    if (!doc->path().empty()) {
        // A prefix test: a path that starts with the work folder's path gives an empty result, so
        // the dialog starts in the current folder.
        if (!work.empty() && doc->path().compare(0, work.size(), work) == 0) return {};
        return QFileInfo(qpath(doc->path())).absolutePath();
    }
    // For an untitled document after the first dialog, or with no InitialDir, the result is empty.
    if (first && !context.settings.InitialDir.empty()) return qpath(context.settings.InitialDir);
    return {};
}

}  // namespace

std::optional<FileDialogAnswer> runFileDialog(QWidget* parent, AppContext& context, const FileDialogRequest& request) {
    const QString folder = startFolder(context, request);
    // An empty or missing folder leaves the current folder unchanged.
    if (!folder.isEmpty() && QDir(folder).exists()) QDir::setCurrent(folder);
    ExtendedFileDialog dialog(context, request, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    FileDialogAnswer a = dialog.answer();
    // Accepted with no file selected counts as cancelled.
    if (a.files.isEmpty()) return std::nullopt;
    return a;
}

std::optional<FileDialogAnswer> chooseFileToOpen(QWidget* parent, AppContext& context, FileDialogUse use) {
    FileDialogRequest r;
    r.use = use;
    return runFileDialog(parent, context, r);
}

std::optional<FileDialogAnswer> chooseFileToSave(QWidget* parent, AppContext& context, FileDialogUse use,
                                                 const QString& name, const std::string& typeExtension,
                                                 std::optional<bool> insertBom) {
    FileDialogRequest r;
    r.use = use;
    r.name = name;
    r.typeExtension = typeExtension;
    // nullopt leaves the AddBOM setting to decide how the box opens.
    r.insertBom = insertBom;
    return runFileDialog(parent, context, r);
}

}  // namespace tirn::gui
