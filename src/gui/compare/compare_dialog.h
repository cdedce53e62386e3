// The Compare dialog: the current file, the target chosen among the other open
// documents, the look-ahead's scanning range and the lines that decide a match.
#pragma once

#include <QDialog>
#include <QPointer>
#include <vector>

class QComboBox;
class QSpinBox;

namespace tirn::gui {

class DocumentWindow;

class CompareDialog : public QDialog {
    Q_OBJECT
public:
    struct Target {
        QString entry;                     // "name (path)": titles of untitled documents repeat
        QPointer<DocumentWindow> window;
    };
    CompareDialog(const QString& currentFile, std::vector<Target> targets, int preselected, int range, int match,
                  QWidget* parent = nullptr);

    // The chosen document's window; null when it closed meanwhile.
    DocumentWindow* target() const;
    int range() const;
    int match() const;

private:
    std::vector<Target> targets_;
    QComboBox* targetList_;
    QSpinBox* range_;
    QSpinBox* match_;
};

}  // namespace tirn::gui
