// The Jump To dialog.
#include "gui/search/jump_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include "gui/app/qt_text.h"

namespace tirn::gui {

// Checks whichever radio button physicalFirst names. The digits-only validator and the
// ten-character limit let the text hold nothing but decimal digits.
JumpDialog::JumpDialog(bool physicalFirst, QWidget* parent) : QDialog(parent) {
    setWindowTitle(qstr(93066));
    number_ = new QLineEdit(this);
    number_->setObjectName("JumpLineNumber");
    number_->setMaxLength(10);
    number_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), number_));
    physical_ = new QRadioButton(qstr(93068), this);
    logical_ = new QRadioButton(qstr(93069), this);
    (physicalFirst ? physical_ : logical_)->setChecked(true);
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(physical_);
    kinds->addWidget(logical_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout(this);
    form->addRow(qstr(93067), number_);
    form->addRow(kinds);
    form->addRow(buttons);
}

// Builds the number digit by digit and returns 0 for empty text. The test before each step sticks
// at UINT64_MAX rather than wrapping: with n = 1844674407370955161 and digit 6 the bound is
// 1844674407370955160, n exceeds it, and n becomes UINT64_MAX and stays there for every later
// digit.
uint64_t JumpDialog::lineNumber() const {
    uint64_t n = 0;
    for (QChar c : number_->text()) {
        const uint64_t digit = uint64_t(c.unicode() - '0');
        n = n > (UINT64_MAX - digit) / 10 ? UINT64_MAX : n * 10 + digit;
    }
    return n;
}

bool JumpDialog::physical() const { return physical_->isChecked(); }

}  // namespace tirn::gui
