// The Compare dialog's layout; spin boxes keep both numbers in their ranges.
#include "gui/compare/compare_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include "core/compare/line_compare.h"
#include "gui/app/qt_text.h"
#include "gui/view/document_window.h"

namespace tirn::gui {

namespace {
enum : int {
    kTitle = 97100, kCurrentFile = 97101, kTargetFile = 97102, kRange = 97103, kRangeNote = 97104,
    kMatch = 97105, kMatchNote = 97106,
};

// A spin box with its range note beside it, as one row of the form.
QWidget* withNote(QSpinBox* box, int note, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    // No margins, so the spin box lines up with the form's other fields. The stretch at the end
    // keeps the box and its note to the left.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    layout->addWidget(new QLabel(qstr(note), row));
    layout->addStretch();
    return row;
}

QSpinBox* spinBox(int low, int high, int value, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    // The range is set before the value, because QSpinBox clamps setValue to its current range,
    // which defaults to 0..99.
    box->setRange(low, high);
    box->setValue(value);
    return box;
}
}  // namespace

// targets_ owns the list, and combo row i shows targets_[i]. target() relies on this one-to-one
// order.
CompareDialog::CompareDialog(const QString& currentFile, std::vector<Target> targets, int preselected, int range,
                             int match, QWidget* parent)
    : QDialog(parent), targets_(std::move(targets)) {
    using compare::CompareLimits;
    setObjectName("CompareDialog");
    setWindowTitle(qstr(kTitle));
    targetList_ = new QComboBox(this);
    targetList_->setObjectName("CompareTarget");
    // Rows are added in targets_ order, so preselected is an index into the caller's vector.
    for (const Target& t : targets_) targetList_->addItem(t.entry);
    targetList_->setCurrentIndex(preselected);
    // The stored settings pass through clampedLimits before they reach the spin boxes, whose own
    // ranges come from the same CompareLimits bounds.
    const compare::CompareLimits limits = compare::clampedLimits(range, match);
    range_ = spinBox(CompareLimits::kRangeMin, CompareLimits::kRangeMax, limits.range, this);
    range_->setObjectName("CompareRange");
    match_ = spinBox(CompareLimits::kMatchMin, CompareLimits::kMatchMax, limits.match, this);
    match_->setObjectName("CompareMatch");
    auto* form = new QFormLayout;
    form->addRow(qstr(kCurrentFile), new QLabel(currentFile, this));
    form->addRow(qstr(kTargetFile), targetList_);
    form->addRow(qstr(kRange), withNote(range_, kRangeNote, this));
    form->addRow(qstr(kMatch), withNote(match_, kMatchNote, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

DocumentWindow* CompareDialog::target() const {
    const int i = targetList_->currentIndex();
    // The bounds check covers -1 from an empty combo. QPointer::data() gives null once the window
    // has been destroyed.
    return i >= 0 && size_t(i) < targets_.size() ? targets_[size_t(i)].window.data() : nullptr;
}

// These read the spin boxes whatever the dialog's result; runCompare asks for them only after
// Accepted.
int CompareDialog::range() const { return range_->value(); }
int CompareDialog::match() const { return match_->value(); }

}  // namespace tirn::gui
