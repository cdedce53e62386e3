// The editor's open and save dialogs: Qt's own file dialog with a panel below
// it for the preview, the character code, "Insert BOM", the folder history and
// favourites, the file search and the archive buttons.
#pragma once

#include <QFileDialog>
#include <optional>
#include <string>

#include "core/files/file_dialog_rules.h"
#include "core/platform/character_code.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tirn {
struct AppContext;
class Document;
}

namespace tirn::gui {

// Who asks: decides the kind and the options of the dialog.
enum class FileDialogUse {
    OpenFiles,      // OpenFile, a wildcard command line, another editor: several files
    PasteFromFile,  // one existing file
    SaveAs,         // replacing a file is confirmed
    CopyToFile,     // as Save As
    AppendFile,     // no confirmation: the file is added to
};

struct FileDialogRequest {
    FileDialogUse use = FileDialogUse::OpenFiles;
    QString folder;              // empty: the current folder, or as the active document decides
    const Document* activeDocument = nullptr;  // the active edit window's, for the starting folder
    QString name;                // the file name proposed
    std::string typeExtension;   // a save dialog's document type (".cpp"), for the filter and the extension
    QString pattern;             // a wildcard command line's pattern: an extra first filter
    std::optional<bool> insertBom;  // a save dialog's box at first; unset: as the last dialog left it (AddBOM)
};

struct FileDialogAnswer {
    QStringList files;           // full paths (one for a save dialog)
    bool readOnly = false;       // an open dialog's "Read Only" box
    CodeChoice codeChoice = CodeChoice::Default;
    bool insertBom = false;      // a save dialog's "Insert BOM" box
};

class ExtendedFileDialog : public QFileDialog {
    Q_OBJECT
public:
    ExtendedFileDialog(AppContext& context, const FileDialogRequest& request, QWidget* parent = nullptr);

    FileDialogAnswer answer() const;
    CodeChoice codeChoice() const;
    // For tests and the search: the panel's parts.
    QComboBox* codeList() const { return codes_; }
    QCheckBox* bomBox() const { return bom_; }
    QCheckBox* readOnlyBox() const { return readOnly_; }
    QPlainTextEdit* preview() const { return preview_; }
    QLabel* infoLine() const { return info_; }
    QLineEdit* fileNameField() const;
    // Shows the preview of one file (the selection's, or a test's).
    void showPreview(const QString& path);
    // Brings the dialog to a folder, keeping the typed name.
    void goToFolder(const QString& folder);
    // "&Search": the found-files list for the typed pattern below the dialog's folder.
    void searchFiles();

public slots:
    void accept() override;
    void done(int result) override;

private:
    void buildPanel();
    void codeChanged();
    void chooseFavourite();
    void stepHistory(bool back);
    int qtFilterIndex() const;

    AppContext& context_;
    FileDialogRequest request_;
    std::vector<files::FileFilter> filters_;
    QString shownPath_;
    QPlainTextEdit* preview_ = nullptr;
    QLabel* info_ = nullptr;
    QComboBox* codes_ = nullptr;
    QCheckBox* bom_ = nullptr;
    QCheckBox* readOnly_ = nullptr;
};

// Shows the dialog for `request`; nothing when it is cancelled. The size, the
// Insert BOM state and the folder are kept for the next one.
std::optional<FileDialogAnswer> runFileDialog(QWidget* parent, AppContext& context, const FileDialogRequest& request);

// The two prompts other commands use (PasteFromFile; Save As, CopyToFile, AppendFile):
// the chosen path with the code choice and, for saving, the Insert BOM state.
std::optional<FileDialogAnswer> chooseFileToOpen(QWidget* parent, AppContext& context, FileDialogUse use);
std::optional<FileDialogAnswer> chooseFileToSave(QWidget* parent, AppContext& context, FileDialogUse use,
                                                 const QString& name = {}, const std::string& typeExtension = {},
                                                 std::optional<bool> insertBom = {});

}  // namespace tirn::gui
