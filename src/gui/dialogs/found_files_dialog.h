// "Found Files": the files below a folder that match a pattern, searched when
// the dialog opens (Escape stops the search), with a preview of the selected one.
#pragma once

#include <QDialog>
#include <string>

#include "core/document/document_settings.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace tirn::gui {

class FoundFilesDialog : public QDialog {
    Q_OBJECT
public:
    FoundFilesDialog(const QString& folder, const QString& pattern, const DocumentSettings& settings,
                     QWidget* parent = nullptr);
    // Runs the search now (the dialog does it itself once shown).
    void search();
    QString chosenPath() const;
    QListWidget* list() const { return list_; }
    QPlainTextEdit* preview() const { return preview_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPreview();

    QString folder_, pattern_;
    const DocumentSettings& settings_;
    QListWidget* list_;
    QPlainTextEdit* preview_;
    QLabel* status_;
    bool searched_ = false;
    bool searching_ = false;
    bool stopRequested_ = false;
};

}  // namespace tirn::gui
