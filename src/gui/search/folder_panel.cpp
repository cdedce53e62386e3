// The folder list with its indentation and icons, the mount points, and the
// rules for entering folders.
#include "gui/search/folder_panel.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

#include "gui/app/qt_text.h"
#include "gui/app/qt_paths.h"

namespace tirn::gui {
namespace {

// Reads the Linux mount table as text; a file that cannot be opened yields an empty string.
std::string readMounts() {
    QFile f("/proc/self/mounts");
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

}  // namespace

// A function-local static: one history for the whole process, created on first use.
search::FolderHistory& folderHistory() {
    static search::FolderHistory history;
    return history;
}

// A given typed field is used as is and stays in the caller's layout; the panel lays out only the
// two lists. The starting folder is recorded in the history.
FolderPanel::FolderPanel(QWidget* parent, QLineEdit* typed) : QWidget(parent) {
    list_ = new QListWidget(this);
    list_->setObjectName("FolderList");
    mounts_ = new QComboBox(this);
    mounts_->setObjectName("MountList");
    typed_ = typed ? typed : new QLineEdit(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    layout->addWidget(mounts_);
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { enterSelected(); });
    connect(mounts_, qOverload<int>(&QComboBox::activated), this, &FolderPanel::chooseMount);
    refill();
    folderHistory().record(search::currentFolder());
}

// entries_ keeps the list's row order, so a row number indexes it directly.
void FolderPanel::refill() {
    const std::string current = search::currentFolder();
    entries_ = search::folderEntries(current);
    list_->clear();
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    // If no entry is marked Current, row 0 is selected.
    int currentRow = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        const search::FolderEntry& e = entries_[i];
        // Each level steps in by two blanks, about 4 pixels at 96 dpi each.
        auto* item = new QListWidgetItem(e.kind == search::FolderEntryKind::Current ? open : closed,
                                         QString(e.level * 2, ' ') + qpath(e.name), list_);
        item->setToolTip(qpath(e.path));
        if (e.kind == search::FolderEntryKind::Current) currentRow = int(i);
    }
    list_->setCurrentRow(currentRow);
    mountList_ = search::mountPoints(readMounts());
    mounts_->clear();
    // best starts at 0, and '>=' lets a later match of equal length win. For example, with current
    // folder /home/a and mounts / and /home, /home (5 chars) wins over / (1 char).
    int best = 0;
    for (size_t i = 0; i < mountList_.size(); ++i) {
        mounts_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), qpath(mountList_[i]));
        // The mount the current folder lies on: the longest that holds it.
        if (current.rfind(mountList_[i], 0) == 0 && mountList_[i].size() >= mountList_[size_t(best)].size())
            best = int(i);
    }
    mounts_->setCurrentIndex(best);
}

// A failed enter leaves the lists and the history untouched.
bool FolderPanel::enter(const std::string& folder) {
    if (!search::enterFolder(folder)) return false;
    changed();
    return true;
}

void FolderPanel::changed() {
    refill();
    folderHistory().record(search::currentFolder());
}

bool FolderPanel::enterSelected() {
    const int row = list_->currentRow();
    if (row < 0 || size_t(row) >= entries_.size()) return false;
    return enter(entries_[size_t(row)].path);
}

// An out-of-range or failed choice refills, which puts the combo back on the current folder's
// mount.
void FolderPanel::chooseMount(int index) {
    if (index < 0 || size_t(index) >= mountList_.size() || !enter(mountList_[size_t(index)])) refill();
}

// Typed text takes precedence over the list selection and always keeps the dialog open.
bool FolderPanel::acceptRules() {
    const QString text = typed_->text().trimmed();
    if (!text.isEmpty()) {
        // A typed folder, absolute or under the current one; the dialog stays open.
        enter(spath(text));
        typed_->clear();
        refill();
        return false;
    }
    const std::string before = search::currentFolder();
    const bool listFocused = list_->hasFocus();
    // With the list focused on the current folder's row, entering changes nothing, so the dialog
    // may close. On another row the folder changes and the dialog stays open. With focus
    // elsewhere, the selected folder is entered and the dialog closes.
    enterSelected();
    // Enter on another folder opens it; on the current folder it confirms.
    return !listFocused || search::currentFolder() == before;
}

// Stepping through the history does not record, so back and forward add no entries.
void FolderPanel::back() {
    if (auto f = folderHistory().back()) {
        search::enterFolder(*f);
        refill();
    }
}

void FolderPanel::forward() {
    if (auto f = folderHistory().forward()) {
        search::enterFolder(*f);
        refill();
    }
}

}  // namespace tirn::gui
