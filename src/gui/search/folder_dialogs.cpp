// The folder chooser and the favourite folders dialog.
#include "gui/search/folder_dialogs.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/search/folder_panel.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {
// FavouriteFolders holds a reference to the slot array, so changes made by nested dialogs land in
// the caller's array.
FolderChooserDialog::FolderChooserDialog(FavouriteFolders favourites, QWidget* parent)
    : QDialog(parent), favourites_(favourites) {
    setWindowTitle(qstr(93058));
    panel_ = new FolderPanel(this);
    panel_->typed()->setObjectName("SpecifyFolder");
    // The '&' gives the back and forward buttons keyboard mnemonics.
    auto* backButton = new QPushButton(QStringLiteral("&<"), this);
    auto* forwardButton = new QPushButton(QStringLiteral("&>"), this);
    auto* usual = new QPushButton(qstr(93059), this);
    auto* ok = new QPushButton(qstr(93057), this);
    ok->setDefault(true);
    // Only OK is the default button, so Enter in the list or the field reaches accept() and its
    // panel rules.
    for (QPushButton* b : {backButton, forwardButton, usual}) b->setAutoDefault(false);
    connect(backButton, &QPushButton::clicked, panel_, &FolderPanel::back);
    connect(forwardButton, &QPushButton::clicked, panel_, &FolderPanel::forward);
    connect(ok, &QPushButton::clicked, this, &FolderChooserDialog::accept);
    connect(usual, &QPushButton::clicked, this, [this] {
        FavouriteFoldersDialog dialog(favourites_, this);
        // The favourites dialog may have entered another folder on OK, so the panel refills and
        // records it.
        if (dialog.exec() == QDialog::Accepted) panel_->changed();
    });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {backButton, forwardButton, usual}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* form = new QFormLayout;
    form->addRow(qstr(93060), panel_->typed());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel_);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Starting with the list focused means Enter follows the list rules in acceptRules.
    panel_->list()->setFocus();
}

// The dialog closes only when the panel allows it; otherwise the panel has moved to another folder
// and the dialog stays open.
void FolderChooserDialog::accept() {
    if (panel_->acceptRules()) QDialog::accept();
}

FavouriteFoldersDialog::FavouriteFoldersDialog(FavouriteFolders favourites, QWidget* parent)
    : QDialog(parent), favourites_(favourites) {
    // The title shows the process's current folder at the moment the dialog opens.
    setWindowTitle(qstr(93061) + "(Current= " + qpath(search::currentFolder()) + ")");
    list_ = new QListWidget(this);
    list_->setObjectName("FavouriteList");
    // The filter handles Delete and the digit and letter shortcuts.
    list_->installEventFilter(this);
    current_ = new QPushButton(qstr(93062), this);
    register_ = new QPushButton(qstr(93063), this);
    delete_ = new QPushButton(qstr(93064), this);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &FavouriteFoldersDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &FavouriteFoldersDialog::accept);
    connect(list_, &QListWidget::currentRowChanged, this, &FavouriteFoldersDialog::updateButtons);
    connect(current_, &QPushButton::clicked, this, &FavouriteFoldersDialog::storeCurrent);
    connect(register_, &QPushButton::clicked, this, &FavouriteFoldersDialog::registerSlot);
    connect(delete_, &QPushButton::clicked, this, &FavouriteFoldersDialog::deleteSlot);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {current_, register_, delete_}) {
        b->setAutoDefault(false);
        side->addWidget(b);
    }
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(list_, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(box);
    // Row -1 selects nothing, so the three side buttons start disabled.
    fill(-1);
    resize(520, 380);
}

void FavouriteFoldersDialog::fill(int selectRow) {
    list_->clear();
    for (const std::string& line : search::favouriteLines(favourites_.folders, favourites_.dataFolder,
                                                          favourites_.backupFolder))
        list_->addItem(qpath(line));
    list_->setCurrentRow(selectRow);
    updateButtons();
}

// Returns -1 both when nothing is selected and when the line maps to no slot.
int FavouriteFoldersDialog::selectedSlot() const {
    const QListWidgetItem* item = list_->currentItem();
    return item ? search::slotOfFavouriteLine(spath(item->text())) : -1;
}

void FavouriteFoldersDialog::updateButtons() {
    const bool slot = selectedSlot() >= 0;
    for (QPushButton* b : {current_, register_, delete_}) b->setEnabled(slot);
}

// Stores the process's current folder in the slot, then refills on the same row.
void FavouriteFoldersDialog::storeCurrent() {
    const int slot = selectedSlot();
    if (slot < 0) return;
    favourites_.folders[size_t(slot)] = search::currentFolder();
    fill(list_->currentRow());
}

// The chooser works by changing the process's current folder. The folder in use is remembered
// first, and the slot takes whatever folder the chooser ends in.
void FavouriteFoldersDialog::registerSlot() {
    const int slot = selectedSlot();
    if (slot < 0) return;
    const std::string remembered = search::currentFolder();
    const std::string& held = favourites_.folders[size_t(slot)];
    // An empty slot makes the chooser start from the current folder.
    if (!held.empty()) search::enterFolder(held);
    FolderChooserDialog chooser(favourites_, this);
    if (chooser.exec() != QDialog::Accepted) return;
    favourites_.folders[size_t(slot)] = search::currentFolder();
    search::enterFolder(remembered);
    fill(list_->currentRow());
}

void FavouriteFoldersDialog::deleteSlot() {
    const int slot = selectedSlot();
    if (slot < 0) return;   // the H and T lines cannot be emptied
    favourites_.folders[size_t(slot)].clear();
    fill(list_->currentRow());
}

// Delete empties the selected slot, the same as the delete button.
bool FavouriteFoldersDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            deleteSlot();
            return true;
        }
        // A digit or a letter a-f selects the line that begins with it.
        const QString text = key->text().toLower();
        // For example, pressing '3', or 'B' lowered to 'b', selects the line that starts with it.
        // The key is consumed even when no line matches.
        if (text.size() == 1 && (text[0].isDigit() || (text[0] >= 'a' && text[0] <= 'f'))) {
            for (int row = 0; row < list_->count(); ++row)
                if (list_->item(row)->text().startsWith(text)) list_->setCurrentRow(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// With no row selected, OK just closes. A line with no folder keeps the dialog open, and a folder
// that cannot be entered shows a warning and stays open. Otherwise the dialog closes with that
// folder entered.
void FavouriteFoldersDialog::accept() {
    const QListWidgetItem* item = list_->currentItem();
    if (!item) {
        QDialog::accept();
        return;
    }
    const std::string folder = search::folderOfFavouriteLine(spath(item->text()));
    if (folder.empty()) return;
    if (!search::enterFolder(folder)) {
        QMessageBox::warning(this, windowTitle(), qstr(93065));
        return;
    }
    QDialog::accept();
}

}  // namespace tirn::gui
