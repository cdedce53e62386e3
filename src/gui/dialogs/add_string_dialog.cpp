// The Add String dialog's layout.
#include "gui/dialogs/add_string_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "gui/app/qt_text.h"

namespace tirn::gui {

namespace {
enum : int { kTitle = 92601, kString = 92602, kTop = 92603, kEnd = 92604 };
}

AddStringDialog::AddStringDialog(const QString& text, QWidget* parent) : QDialog(parent) {
    setObjectName("AddStringDialog");
    setWindowTitle(qstr(kTitle));
    auto* label = new QLabel(qstr(kString), this);
    // Filled with the caller's text so the last string can be edited rather than retyped.
    text_ = new QLineEdit(text, this);
    text_->setObjectName("text");
    // The buddy lets the label's mnemonic move focus into the edit box.
    label->setBuddy(text_);
    // The top button is not kept as a member. The two radio buttons share a parent and so are
    // auto-exclusive, which means "end not checked" is enough to mean top.
    auto* top = new QRadioButton(qstr(kTop), this);
    end_ = new QRadioButton(qstr(kEnd), this);
    end_->setObjectName("endOfLine");
    top->setChecked(true);  // each time the dialog opens at the top of line
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(text_);
    layout->addWidget(top);
    layout->addWidget(end_);
    layout->addWidget(buttons);
}

QString AddStringDialog::text() const { return text_->text(); }
// The answer is derived from end_ alone: checked gives 1, anything else gives 0.
int AddStringDialog::position() const { return end_->isChecked() ? 1 : 0; }

}  // namespace tirn::gui
