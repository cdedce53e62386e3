// "Add String": the text to put at the start or end of every selected line.
#pragma once

#include <QDialog>

class QLineEdit;
class QRadioButton;

namespace tirn::gui {

class AddStringDialog : public QDialog {
    Q_OBJECT
public:
    AddStringDialog(const QString& text, QWidget* parent = nullptr);
    QString text() const;
    int position() const;  // 0 top of line, 1 end of line

private:
    QLineEdit* text_;
    QRadioButton* end_;
};

}  // namespace tirn::gui
