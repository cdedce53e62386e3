// The find-in-files dialog.
#include "gui/search/grep_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/string_table.h"
#include "gui/app/qt_text.h"
#include "gui/app/qt_paths.h"
#include "gui/search/folder_panel.h"

namespace tirn::gui {
// values_ is the dialog's own copy; accept and the save button write into it, and the caller reads
// values() after exec.
GrepDialog::GrepDialog(const GrepDialogValues& values, QWidget* parent) : QDialog(parent), values_(values) {
    setWindowTitle(qstr(93050));
    pattern_ = new QComboBox(this);
    pattern_->setObjectName("GrepPattern");
    pattern_->setEditable(true);
    // The pattern field is capped at 255 characters.
    pattern_->lineEdit()->setMaxLength(255);
    for (const std::string& p : values.patternHistory) pattern_->addItem(toQ(p));
    pattern_->setEditText(toQ(values.pattern));
    masks_ = new QComboBox(this);
    masks_->setObjectName("GrepMasks");
    masks_->setEditable(true);
    for (const std::string& m : values.maskChoices) masks_->addItem(toQ(m));
    masks_->setEditText(toQ(values.masks));
    input_ = new QComboBox(this);
    input_->setObjectName("GrepFolder");
    input_->setEditable(true);
    for (const std::string& f : values.folderHistory) input_->addItem(qpath(f));
    input_->setEditText(QString());
    // The panel uses this combo's line edit as its typed-folder field. It starts empty, so OK
    // enters the list's selection unless a folder is typed.
    panel_ = new FolderPanel(this, input_->lineEdit());
    auto* currentFolder = new QPushButton(qstr(93054), this);
    currentFolder->setAutoDefault(false);
    connect(currentFolder, &QPushButton::clicked, this, [this] {
        // Jumps to the document's folder when one is known and can be entered; changed() refills
        // the panel and records the folder.
        if (!values_.documentFolder.empty() && search::enterFolder(values_.documentFolder)) panel_->changed();
    });

    word_ = new QCheckBox(qstr(93026), this);
    top_ = new QCheckBox(qstr(93027), this);
    ignoreCase_ = new QCheckBox(qstr(93028), this);
    ignoreMbcs_ = new QCheckBox(qstr(93040), this);
    ignoreMbcs_->setObjectName("GrepIgnoreMbcs");
    regex_ = new QCheckBox(qstr(93030), this);
    subfolders_ = new QCheckBox(qstr(93055), this);
    subfolders_->setObjectName("GrepSubfolders");
    fullPath_ = new QCheckBox(qstr(93056), this);
    const search::GrepOptions& o = values.options;
    word_->setChecked(o.match.wordOnly);
    top_->setChecked(o.match.topOfLine);
    ignoreCase_->setChecked(o.match.ignoreCase);
    ignoreMbcs_->setChecked(o.ignoreMbcs);
    regex_->setChecked(o.regularExpression);
    subfolders_->setChecked(o.subfolders);
    fullPath_->setChecked(o.fullPath);

    auto* ok = new QPushButton(qstr(93057), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(qstr(93016), this);
    auto* save = new QPushButton(qstr(93034), this);
    save->setObjectName("GrepSaveOptions");
    for (QPushButton* b : {cancel, save}) b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &GrepDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Save stores the checkboxes in values_ and sets optionsSaved_ without closing the dialog;
    // pattern, masks and folder stay untouched.
    connect(save, &QPushButton::clicked, this, [this] {
        optionsSaved_ = true;
        values_.options = chosenOptions();
    });

    auto* form = new QFormLayout;
    form->addRow(qstr(93021), pattern_);
    form->addRow(qstr(93051), masks_);
    form->addRow(qstr(93052), panel_);
    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(input_, 1);
    inputRow->addWidget(currentFolder);
    form->addRow(qstr(93053), inputRow);
    auto* checks = new QGridLayout;
    std::vector<QCheckBox*> shown = {word_, top_, ignoreCase_, ignoreMbcs_, regex_, subfolders_, fullPath_};
    // Width folding matters to Japanese text: the English dialog leaves it out
    // (and keeps the option as it was saved).
    if (currentLanguage() != UiLanguage::Japanese) {
        ignoreMbcs_->hide();
        // Index 3 of shown is ignoreMbcs_; removing it keeps the grid free of a gap. chosenOptions
        // still reads the hidden box, so its saved value carries through.
        shown.erase(shown.begin() + 3);
    }
    // Two boxes per row: i = 0 and 1 go in row 0, and i = 4 goes to row 2, column 0.
    for (size_t i = 0; i < shown.size(); ++i) checks->addWidget(shown[i], int(i / 2), int(i % 2));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(checks);
    layout->addLayout(buttons);
    pattern_->setFocus();
}

// Starts from the stored options, so fields without a checkbox keep their value.
search::GrepOptions GrepDialog::chosenOptions() const {
    search::GrepOptions o = values_.options;
    o.match.wordOnly = word_->isChecked();
    o.match.topOfLine = top_->isChecked();
    o.match.ignoreCase = ignoreCase_->isChecked();
    o.ignoreMbcs = ignoreMbcs_->isChecked();
    o.regularExpression = regex_->isChecked();
    o.subfolders = subfolders_->isChecked();
    o.fullPath = fullPath_->isChecked();
    return o;
}

void GrepDialog::accept() {
    // "folder/mask" from the folder history: the mask goes to the file types.
    QString typed = input_->currentText().trimmed();
    const int slash = typed.lastIndexOf('/');
    if (slash >= 0 && slash + 1 < typed.size() && (typed.mid(slash + 1).contains('*') || typed.mid(slash + 1).contains('?'))) {
        masks_->setEditText(typed.mid(slash + 1));
        input_->setEditText(typed.left(slash + 1));
    }
    // A typed folder is entered here and the dialog stays open; values are taken only when the
    // rules let it close.
    if (!panel_->acceptRules()) return;
    values_.pattern = fromQ(pattern_->currentText());
    values_.masks = fromQ(masks_->currentText().trimmed());
    // An empty mask falls back to "*.*".
    if (values_.masks.empty()) values_.masks = "*.*";
    values_.options = chosenOptions();
    QDialog::accept();
}

GrepDialogValues GrepDialog::values() const { return values_; }

}  // namespace tirn::gui
