// The find and replace dialogs: the pattern (and replacement) boxes filled
// from the histories, the option check boxes read from and written as option
// letters, and the buttons that end them.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/search/find_shared.h"

class QCheckBox;
class QDialogButtonBox;
class QComboBox;
class QRadioButton;

namespace tirn {
struct AppContext;
}

namespace tirn::gui {

// The part both dialogs share: the option check boxes and the search history.
class SearchDialogBase : public QDialog {
    Q_OBJECT
public:
    // Option letters from the check boxes (in the saved order).
    QString letters() const;
    void setLetters(const QString& letters);

protected:
    struct OptionBox {
        char letter;
        int textId;
        QCheckBox* box = nullptr;
    };
    SearchDialogBase(AppContext& context, QWidget* parent);
    // Makes the check boxes of `rows` (letter and text) under `parent`'s layout.
    QWidget* makeOptionBoxes(const std::vector<std::pair<char, int>>& rows);
    QCheckBox* optionBox(char letter) const;
    // A combo box filled from the search history; choosing an entry restores its options.
    QComboBox* makePatternBox(const QString& initial);
    // Puts the pattern at the head of the search history with the current options.
    void rememberPattern(const QString& pattern);
    struct Named {
        int textId;
        const char* name;
    };
    // OK, Cancel, the button that finishes with "all" (Mark All, Replace All) and
    // Save Options, which writes the letters to the `save.name` key of section Settings.
    QDialogButtonBox* makeButtons(Named all, Named save, std::string& savedOption, std::function<void(bool)> finish);
    QString ansiToQ(const std::string& ansi) const;
    std::string qToAnsi(const QString& text) const;

    AppContext& context_;
    std::vector<OptionBox> options_;
    QComboBox* pattern_ = nullptr;
};

class FindDialog : public SearchDialogBase {
    Q_OBJECT
public:
    FindDialog(AppContext& context, const QString& initial, bool forward, QWidget* parent = nullptr);
    // The pattern, the option letters ("N" added for Mark All) and the direction chosen.
    search::FindRequest request() const;
    bool forward() const;

private:
    void finish(bool markAll);
    QRadioButton* backward_;
    QRadioButton* forward_;
    bool markAll_ = false;
};

class ReplaceDialog : public SearchDialogBase {
    Q_OBJECT
public:
    ReplaceDialog(AppContext& context, const QString& initial, QWidget* parent = nullptr);
    // Pattern, replacement and letters ("N" added for Replace All).
    search::FindRequest request() const;

private:
    void finish(bool replaceAll);
    QComboBox* replacement_;
    bool replaceAll_ = false;
};

}  // namespace tirn::gui
