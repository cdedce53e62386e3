// "Convert": letter case, tabs and spaces and, in the Japanese dialog,
// character width with its alphanumerics and kana targets.
#pragma once

#include <QDialog>

#include "core/editing/paragraph/paragraph_params.h"

class QButtonGroup;
class QCheckBox;

namespace tirn::gui {

class ConvertDialog : public QDialog {
    Q_OBJECT
public:
    // Each time it opens at no conversion with both width targets ticked.
    ConvertDialog(bool showWidth, QWidget* parent = nullptr);
    editing::ConvertParams params() const;

private:
    QButtonGroup* caseGroup_;
    QButtonGroup* tabGroup_;
    QButtonGroup* widthGroup_;
    QCheckBox* alnum_;
    QCheckBox* kana_;
};

}  // namespace tirn::gui
