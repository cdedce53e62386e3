// "Jump To": a line number, counted as lines or as display rows.
#pragma once

#include <QDialog>
#include <cstdint>

class QLineEdit;
class QRadioButton;

namespace tirn::gui {

class JumpDialog : public QDialog {
    Q_OBJECT
public:
    JumpDialog(bool physicalFirst, QWidget* parent = nullptr);
    // The number typed (0 for none), clamped to 64 bits.
    uint64_t lineNumber() const;
    bool physical() const;

private:
    QLineEdit* number_;
    QRadioButton* physical_;
    QRadioButton* logical_;
};

}  // namespace tirn::gui
