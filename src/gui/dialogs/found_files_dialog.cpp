// "Found Files": a bounded, stoppable search shown as a sorted list of paths.
#include "gui/dialogs/found_files_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/files/file_preview.h"
#include "core/files/files_strings.h"
#include "core/files/found_files.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {

// Lays out the found list over the preview at a 2:1 height ratio. The list sorts its own rows, so
// paths come out ordered however findFiles returns them. Moving the current row refreshes the
// preview, and a double click accepts the dialog like OK.
FoundFilesDialog::FoundFilesDialog(const QString& folder, const QString& pattern, const DocumentSettings& settings,
                                   QWidget* parent)
    : QDialog(parent), folder_(folder), pattern_(pattern), settings_(settings) {
    setWindowTitle(qstr(files::StrFoundFiles));
    list_ = new QListWidget(this);
    list_->setSortingEnabled(true);
    preview_ = new QPlainTextEdit(this);
    preview_->setReadOnly(true);
    preview_->setLineWrapMode(QPlainTextEdit::NoWrap);
    status_ = new QLabel(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 2);
    layout->addWidget(preview_, 1);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::currentRowChanged, this, [this] { showPreview(); });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(640, 480);
}

// The zero-delay timer queues the search behind the show event, so the empty dialog paints before
// findFiles starts. searched_ keeps a later hide and show from queuing a second search.
void FoundFilesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The search starts right after the dialog is on screen.
    if (!searched_) QTimer::singleShot(0, this, [this] { search(); });
}

// The filter is installed on the whole application only while search runs. The search's
// processEvents calls would otherwise deliver clicks, keys and close requests to this dialog while
// findFiles is still on the stack. Returning true swallows these events. Paint, timer and other
// events fall through, so the window keeps redrawing.
bool FoundFilesDialog::eventFilter(QObject* watched, QEvent* event) {
    // While searching, input is dropped except Escape, which stops the search.
    if (!searching_) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) stopRequested_ = true;
        return true;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Runs at most once per dialog. It sets up the wait cursor and the event filter, and both are
// undone before the list is filled.
void FoundFilesDialog::search() {
    if (searched_) return;
    searched_ = true;
    searching_ = true;
    stopRequested_ = false;
    status_->setText(qstr(files::StrSearching));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    std::string folder = spath(folder_);
    // Adds a trailing slash to a non-empty folder: "C:/src" becomes "C:/src/". An empty folder is
    // passed on unchanged.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    const files::FoundFiles found = files::findFiles(folder, spath(pattern_), [&] {
        // The window keeps painting and Escape gets through every few milliseconds.
        if (sinceEvents.elapsed() >= 30) {
            QApplication::processEvents();
            sinceEvents.restart();
        }
        return stopRequested_;
    });
    // Removes the filter before searching_ is cleared and the list is filled, so ordinary input
    // works again from here on.
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    searching_ = false;
    for (const std::string& p : found.paths) list_->addItem(qpath(p));
    status_->setText(toQ(fillIn(str(files::StrFoundCount), {std::to_string(found.paths.size())})));
    // Selecting row 0 fires currentRowChanged, which shows the first file's preview. With no
    // matches the list stays empty and the preview is never filled.
    if (list_->count() > 0) list_->setCurrentRow(0);
}

// Returns an empty string when no row is current.
QString FoundFilesDialog::chosenPath() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->text() : QString();
}

// An empty path clears the preview instead of reading a file. Otherwise the file is read with the
// default code choice and this dialog's document settings.
void FoundFilesDialog::showPreview() {
    const QString path = chosenPath();
    if (path.isEmpty()) {
        preview_->clear();
        return;
    }
    const files::Preview p = files::previewFile(spath(path), CodeChoice::Default, settings_, false);
    preview_->setPlainText(toQ(p.text));
}

}  // namespace tirn::gui
