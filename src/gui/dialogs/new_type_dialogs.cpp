// "Choose File Type" and "Templates".
#include "gui/dialogs/new_type_dialogs.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/files/files_strings.h"
#include "gui/app/qt_paths.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {

// Rows are added in templates_ order, so a list row number is also the index of its template. The
// first row is preselected so OK works without a click.
TemplateDialog::TemplateDialog(std::vector<files::TemplateFile> templates, QWidget* parent)
    : QDialog(parent), templates_(std::move(templates)) {
    setWindowTitle(qstr(files::StrTemplates));
    list_ = new QListWidget(this);
    for (const files::TemplateFile& t : templates_) list_->addItem(qpath(t.name));
    if (!templates_.empty()) list_->setCurrentRow(0);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// currentRow is -1 when nothing is selected. The bounds check then leaves chosen_ empty, and the
// dialog still closes as accepted.
void TemplateDialog::accept() {
    const int row = list_->currentRow();
    if (row >= 0 && size_t(row) < templates_.size()) chosen_ = templates_[size_t(row)].path;
    QDialog::accept();
}

// When there are no templates for the extension, no dialog is shown and the result is empty. A
// cancel gives the same empty result.
std::string chooseTemplate(QWidget* parent, const std::string& dataFolder, const std::string& extension) {
    std::vector<files::TemplateFile> found = files::findTemplates(dataFolder, extension);
    if (found.empty()) return {};
    TemplateDialog dialog(std::move(found), parent);
    return dialog.exec() == QDialog::Accepted ? dialog.chosenPath() : std::string();
}

// Button i goes to grid row i / 5 and column i % 5. For example, i = 7 lands in row 1, column 2.
// Only the first button is the default, so Enter picks it.
TypeChooserDialog::TypeChooserDialog(const std::string& patternList, const std::string& dataFolder, QWidget* parent)
    : QDialog(parent), captions_(files::chooserButtons(patternList)), dataFolder_(dataFolder) {
    setWindowTitle(qstr(files::StrChooseFileType));
    auto* grid = new QGridLayout;
    // Four rows of five; the buttons are the extensions themselves.
    for (size_t i = 0; i < captions_.size(); ++i) {
        auto* b = new QPushButton(qpath(captions_[i]), this);
        b->setAutoDefault(true);
        if (i == 0) b->setDefault(true);
        grid->addWidget(b, int(i / 5), int(i % 5));
        connect(b, &QPushButton::clicked, this, [this, i] { choose(i); });
        buttons_.push_back(b);
    }
    auto* cancel = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    connect(cancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(cancel);
}

// The template dialog opens over this one. Cancelling it gives an empty template, yet the
// extension is still recorded and this dialog is accepted.
void TypeChooserDialog::choose(size_t index) {
    const std::string extension = files::buttonExtension(captions_[index]);
    template_ = chooseTemplate(this, dataFolder_, extension);
    extension_ = extension;
    accept();
}

}  // namespace tirn::gui
