// The Sort dialog's layout and which controls are enabled.
#include "gui/dialogs/sort_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/app/qt_text.h"

namespace tirn::gui {

namespace {
// Text ids passed to qstr for the dialog's captions.
enum : int { kTitle = 92621, kAscending = 92622, kDescending = 92623, kAfter = 92624, kIgnore = 92625, kEntire = 92626 };
}

// box marks a box selection. The "entire lines" box is shown only then, and it decides whether
// compare-after applies. updateEnabled runs once at the end, so the first state matches the
// initial checks.
SortDialog::SortDialog(const editing::SortParams& current, const QString& after, bool compareAfter, bool box,
                       QWidget* parent)
    : QDialog(parent), box_(box) {
    setObjectName("SortDialog");
    setWindowTitle(qstr(kTitle));
    auto* ascending = new QRadioButton(qstr(kAscending), this);
    descending_ = new QRadioButton(qstr(kDescending), this);
    descending_->setObjectName("descending");
    (current.descending ? descending_ : ascending)->setChecked(true);
    compareAfter_ = new QCheckBox(qstr(kAfter), this);
    compareAfter_->setObjectName("compareAfter");
    compareAfter_->setChecked(compareAfter);
    after_ = new QLineEdit(after, this);
    after_->setObjectName("after");
    ignoreCase_ = new QCheckBox(qstr(kIgnore), this);
    ignoreCase_->setObjectName("ignoreCase");
    ignoreCase_->setChecked(current.ignoreCase);
    entireLines_ = new QCheckBox(qstr(kEntire), this);
    entireLines_->setObjectName("entireLines");
    entireLines_->setChecked(current.entireLines);
    entireLines_->setVisible(box);
    connect(compareAfter_, &QCheckBox::toggled, this, &SortDialog::updateEnabled);
    connect(entireLines_, &QCheckBox::toggled, this, &SortDialog::updateEnabled);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ascending);
    layout->addWidget(descending_);
    layout->addWidget(compareAfter_);
    layout->addWidget(after_);
    layout->addWidget(ignoreCase_);
    layout->addWidget(entireLines_);
    layout->addWidget(buttons);
    updateEnabled();
}

// Without a box, compare-after is always available. With a box, it is available only while "entire
// lines" is checked. The text field is enabled only when compare-after is also checked.
void SortDialog::updateEnabled() {
    // Compare-after works on line keys: not for the rows of a box.
    const bool lineKeys = !box_ || entireLines_->isChecked();
    compareAfter_->setEnabled(lineKeys);
    after_->setEnabled(lineKeys && compareAfter_->isChecked());
}

// entireLines is true only in box mode, so a hidden box checked from current is ignored. after is
// set only when compare-after is both enabled and checked, otherwise it keeps its default.
editing::SortParams SortDialog::params() const {
    editing::SortParams p;
    p.descending = descending_->isChecked();
    p.ignoreCase = ignoreCase_->isChecked();
    p.entireLines = box_ && entireLines_->isChecked();
    if (compareAfter_->isEnabled() && compareAfter_->isChecked()) p.after = fromQ(after_->text());
    return p;
}

// Returns the raw text and check state even when the controls are disabled.
QString SortDialog::afterText() const { return after_->text(); }
bool SortDialog::compareAfter() const { return compareAfter_->isChecked(); }

}  // namespace tirn::gui
