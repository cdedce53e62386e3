// The step dialog: undo or redo a number of steps at once.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tirn::gui {

class StepDialog : public QDialog {
    Q_OBJECT
public:
    enum Choice { Closed = 0, UndoSteps = 1, RedoSteps = 2 };

    StepDialog(int steps, bool canUndo, bool canRedo, QWidget* parent = nullptr);
    // The count entered (at least 1).
    int steps() const;

private:
    QLineEdit* count_;
};

}  // namespace tirn::gui
