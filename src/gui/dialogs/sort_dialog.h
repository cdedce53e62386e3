// "Sort": order, compare-after string, ignore case and, for a box selection,
// sorting entire lines.
#pragma once

#include <QDialog>

#include "core/editing/paragraph/paragraph_params.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace tirn::gui {

class SortDialog : public QDialog {
    Q_OBJECT
public:
    // `after` is the remembered string; `compareAfter` whether it is used.
    SortDialog(const editing::SortParams& current, const QString& after, bool compareAfter, bool boxSelection,
               QWidget* parent = nullptr);
    editing::SortParams params() const;  // `after` in UTF-8, empty when off
    QString afterText() const;
    bool compareAfter() const;

private:
    void updateEnabled();

    QRadioButton* descending_;
    QCheckBox* compareAfter_;
    QLineEdit* after_;
    QCheckBox* ignoreCase_;
    QCheckBox* entireLines_;
    bool box_;
};

}  // namespace tirn::gui
