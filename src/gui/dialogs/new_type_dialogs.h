// The two questions of a new document of a type: "Choose File Type" (one
// button per extension of the type's pattern list) and "Templates" (the
// template files kept for an extension in the user data folder).
#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/files/new_of_type.h"

class QListWidget;
class QPushButton;

namespace tirn::gui {

class TemplateDialog : public QDialog {
    Q_OBJECT
public:
    TemplateDialog(std::vector<files::TemplateFile> templates, QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    // The chosen template file; empty until OK or a double click.
    const std::string& chosenPath() const { return chosen_; }

public slots:
    void accept() override;

private:
    std::vector<files::TemplateFile> templates_;
    QListWidget* list_;
    std::string chosen_;
};

// Runs the template dialog for the templates of `extension` in `dataFolder`;
// empty when there are none or the user cancels.
std::string chooseTemplate(QWidget* parent, const std::string& dataFolder, const std::string& extension);

class TypeChooserDialog : public QDialog {
    Q_OBJECT
public:
    TypeChooserDialog(const std::string& patternList, const std::string& dataFolder, QWidget* parent = nullptr);
    // Results: the chosen extension and template, both empty until chosen.
    const std::string& chosenExtension() const { return extension_; }
    const std::string& chosenTemplate() const { return template_; }
    const std::vector<QPushButton*>& buttons() const { return buttons_; }
    bool hasChoices() const { return !captions_.empty(); }

private:
    void choose(size_t index);

    std::vector<std::string> captions_;
    std::string dataFolder_;
    std::vector<QPushButton*> buttons_;
    std::string extension_, template_;
};

}  // namespace tirn::gui
