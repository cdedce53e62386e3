// The step dialog's layout; its buttons end it with the choice made.
#include "gui/editing/step_dialog.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/app/qt_text.h"

namespace tirn::gui {

namespace {
// String-table ids of the dialog's texts, looked up through qstr.
enum : int { kTitle = 92501, kSteps = 92502, kUndo = 92503, kRedo = 92504, kClose = 92505 };
}

StepDialog::StepDialog(int steps, bool canUndo, bool canRedo, QWidget* parent) : QDialog(parent) {
    setObjectName("StepDialog");
    setWindowTitle(qstr(kTitle));
    auto* label = new QLabel(qstr(kSteps), this);
    count_ = new QLineEdit(QString::number(steps), this);
    // The validator keeps typed values within 1..999999 but still lets the field be empty; steps()
    // covers that case.
    count_->setValidator(new QIntValidator(1, 999999, count_));
    label->setBuddy(count_);
    auto* undo = new QPushButton(qstr(kUndo), this);
    auto* redo = new QPushButton(qstr(kRedo), this);
    auto* close = new QPushButton(qstr(kClose), this);
    undo->setEnabled(canUndo);
    redo->setEnabled(canRedo);
    // Undo is the default button only when it is enabled, so Enter undoes only when something can
    // be undone.
    undo->setDefault(canUndo);
    // The done() codes match Choice, so exec() returns the choice. Escape or the window's close
    // button rejects with 0, which is Closed.
    connect(undo, &QPushButton::clicked, this, [this] { done(UndoSteps); });
    connect(redo, &QPushButton::clicked, this, [this] { done(RedoSteps); });
    connect(close, &QPushButton::clicked, this, [this] { done(Closed); });
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(count_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(undo);
    buttons->addWidget(redo);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
}

// toInt() gives 0 for empty or invalid text, so the result is at least 1.
int StepDialog::steps() const { return std::max(1, count_->text().toInt()); }

}  // namespace tirn::gui
