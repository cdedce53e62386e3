// The script library dialog and its registration dialog.
#include "gui/script/script_library_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/script/library_paths.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {
namespace {

constexpr int kSlotsPerPage = 26;
// Integer division: page p shows entries p*26 through p*26+25.
constexpr int kPages = userdata::kLibraryEntries / kSlotsPerPage;
constexpr int kStrTitle = 95075, kStrPage = 95076, kStrRun = 95077, kStrEdit = 95078, kStrRegister = 95079;
constexpr int kStrRegisterTitle = 95080, kStrScriptFile = 95081, kStrComment = 95082, kStrReference = 95083;

}  // namespace

// Builds the page picker, the three action radios and 26 slot buttons; nothing is accepted until
// pressSlot calls accept.
ScriptLibraryDialog::ScriptLibraryDialog(Library& library, script::ScriptFolders folders, QWidget* parent)
    : QDialog(parent), library_(library), folders_(std::move(folders)) {
    setWindowTitle(qstr(kStrTitle));
    setObjectName("ScriptLibraryDialog");
    auto* top = new QHBoxLayout;
    auto* pageLabel = new QLabel(qstr(kStrPage));
    page_ = new QComboBox;
    page_->setObjectName("LibraryPage");
    // The combo shows 1-based numbers, but page() and setPage use its 0-based index.
    for (int p = 1; p <= kPages; ++p) page_->addItem(QString::number(p));
    pageLabel->setBuddy(page_);
    top->addWidget(pageLabel);
    top->addWidget(page_);
    top->addStretch();
    run_ = new QRadioButton(qstr(kStrRun));
    edit_ = new QRadioButton(qstr(kStrEdit));
    register_ = new QRadioButton(qstr(kStrRegister));
    // Run is the action when the dialog opens; setAction can change it.
    run_->setChecked(true);
    for (QRadioButton* r : {run_, edit_, register_}) top->addWidget(r);

    auto* grid = new QGridLayout;
    for (int i = 0; i < kSlotsPerPage; ++i) {
        auto* b = new QPushButton;
        b->setObjectName(QString("LibrarySlot%1").arg(i));
        // Without this a focused slot button would become the default and Enter would press it.
        b->setAutoDefault(false);
        // Each button captures its own index, which pressSlot turns into an entry on the current
        // page.
        connect(b, &QPushButton::clicked, this, [this, i] { pressSlot(i); });
        // Two columns of 13: slot i sits at row i%13, column i/13, so slot 14 ("O") is at row 1,
        // column 1.
        grid->addWidget(b, i % 13, i / 13);
        slots_[size_t(i)] = b;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close only rejects; the only way to accept is pressing a slot in Run or Edit mode.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // Every page change relabels the buttons; the explicit call below fills the first page.
    connect(page_, &QComboBox::currentIndexChanged, this, [this] { showPage(); });
    showPage();
}

int ScriptLibraryDialog::page() const { return page_->currentIndex(); }
void ScriptLibraryDialog::setPage(int page) { page_->setCurrentIndex(page); }

void ScriptLibraryDialog::setAction(Action a) {
    (a == Action::Run ? run_ : a == Action::Edit ? edit_ : register_)->setChecked(true);
}

// A slot's button shows "&A: comment" (its letter, then the caption).
void ScriptLibraryDialog::showPage() {
    for (int i = 0; i < kSlotsPerPage; ++i) {
        // Page 2, slot 3 reads entry 2*26+3 = 55.
        const userdata::LibraryEntry& e = library_[size_t(page() * kSlotsPerPage + i)];
        // The comment is preferred as caption; an entry without one shows its name.
        const QString caption = toQ(e.comment.empty() ? e.name : e.comment);
        // Literal '&' in the caption is doubled so only the slot letter, 'A'+i giving A to Z,
        // becomes the mnemonic.
        slots_[size_t(i)]->setText(QString("&%1: %2").arg(QChar('A' + i)).arg(QString(caption).replace("&", "&&")));
    }
}

void ScriptLibraryDialog::pressSlot(int slotOnPage) {
    userdata::LibraryEntry& entry = library_[size_t(page() * kSlotsPerPage + slotOnPage)];
    // Register mode edits the slot in place and keeps the dialog open; buttons are relabelled only
    // when registration was confirmed.
    if (register_->isChecked()) {
        if (registerSlot(entry)) showPage();
        return;
    }
    if (run_->isChecked()) {
        // An empty slot in Run mode is ignored and the dialog stays open.
        if (entry.name.empty()) return;
        action_ = Action::Run;
        chosen_ = entry.name;
    } else {
        action_ = Action::Edit;
        // Edit mode accepts any slot and hands back the path librarySourcePath builds from the
        // entry's name and the folders.
        chosen_ = script::librarySourcePath(entry.name, folders_);
    }
    accept();
}

bool ScriptLibraryDialog::registerSlot(userdata::LibraryEntry& entry) {
    // The registration dialog browses from the user-data folder.
    RegisterScriptDialog dialog(entry, folders_.userData, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    // `entry` refers into library_, so the library itself changes here.
    entry = dialog.entry();
    return true;
}

RegisterScriptDialog::RegisterScriptDialog(const userdata::LibraryEntry& entry, const std::string& scriptFolder,
                                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(qstr(kStrRegisterTitle));
    setObjectName("RegisterScriptDialog");
    name_ = new QLineEdit(toQ(entry.name));
    name_->setObjectName("ScriptName");
    comment_ = new QLineEdit(toQ(entry.comment));
    comment_->setObjectName("ScriptComment");
    auto* reference = new QPushButton(qstr(kStrReference));
    // The folder is converted once and captured by value for the Browse button.
    connect(reference, &QPushButton::clicked, this, [this, folder = qpath(scriptFolder)] {
        const QString picked = QFileDialog::getOpenFileName(this, QString(), folder, "Tirn Script (*.TNS *.tns)");
        // Cancelling the file dialog leaves the typed name as it was.
        if (!picked.isEmpty()) name_->setText(picked);
    });
    auto* grid = new QGridLayout;
    auto* nameLabel = new QLabel(qstr(kStrScriptFile));
    nameLabel->setBuddy(name_);
    auto* commentLabel = new QLabel(qstr(kStrComment));
    commentLabel->setBuddy(comment_);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(name_, 0, 1);
    grid->addWidget(reference, 0, 2);
    grid->addWidget(commentLabel, 1, 0);
    grid->addWidget(comment_, 1, 1, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
}

userdata::LibraryEntry RegisterScriptDialog::entry() const {
    // The name is trimmed of surrounding spaces; the comment is kept exactly as typed.
    return {fromQ(name_->text().trimmed()), fromQ(comment_->text())};
}

}  // namespace tirn::gui
