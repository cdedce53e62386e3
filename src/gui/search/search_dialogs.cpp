// The find and replace dialogs, their histories and saved options.
#include "gui/search/search_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/app/ansi_text.h"
#include "core/frame/app_context.h"
#include "core/search/search_options.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {
namespace {

// Applied as the maximum length of both the pattern and the replacement line edits.
constexpr int kMaxPatternBytes = 255;
// Appended to the request's letters when the all button, rather than OK, ended the dialog.
constexpr char kMarkAllLetter = 'N';

// The find dialog's options and the replace dialog's, in the order they are shown.
const std::vector<std::pair<char, int>> kFindOptions = {{'G', 93022}, {'A', 93023}, {'O', 93024}, {'M', 93025},
                                                        {'W', 93026}, {'T', 93027}, {'I', 93028}, {'Z', 93029},
                                                        {'R', 93030}};
// The replace dialog lists 'O' last; its constructor hides that box.
const std::vector<std::pair<char, int>> kReplaceOptions = {{'G', 93022}, {'A', 93023}, {'M', 93038}, {'W', 93026},
                                                           {'T', 93039}, {'I', 93028}, {'Z', 93040}, {'R', 93030},
                                                           {'O', 93024}};

// Generic form of front insertion with a caller-given equality test. Entries the test calls equal
// are removed, entry is put first, and the list is capped at kDialogHistoryMax.
template <typename List, typename Same>
void pushFront(List& list, typename List::value_type entry, Same same) {
    list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& e) { return same(e, entry); }), list.end());
    list.insert(list.begin(), std::move(entry));
    if (list.size() > userdata::kDialogHistoryMax) list.resize(userdata::kDialogHistoryMax);
}

}  // namespace

SearchDialogBase::SearchDialogBase(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {}

QString SearchDialogBase::ansiToQ(const std::string& ansi) const {
    return toQ(ansiToUtf8(ansi, context_.documents.settings.ansiCodePage));
}
std::string SearchDialogBase::qToAnsi(const QString& text) const {
    return utf8ToAnsi(fromQ(text), context_.documents.settings.ansiCodePage);
}

// Lays boxes out two per row in list order; shown = 4 lands at row 2, column 0. A hidden 'Z' box
// still takes its grid cell, because shown is counted before the hide.
QWidget* SearchDialogBase::makeOptionBoxes(const std::vector<std::pair<char, int>>& rows) {
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    const bool japanese = currentLanguage() == UiLanguage::Japanese;
    int shown = 0;
    for (const auto& [letter, textId] : rows) {
        auto* box = new QCheckBox(qstr(textId), panel);
        box->setObjectName(QStringLiteral("option") + QChar(letter));
        options_.push_back({letter, textId, box});
        grid->addWidget(box, shown / 2, shown % 2);
        ++shown;
        // Width folding matters to Japanese text: the English dialog leaves it out.
        if (letter == 'Z' && !japanese) box->hide();
    }
    return panel;
}

QCheckBox* SearchDialogBase::optionBox(char letter) const {
    for (const OptionBox& o : options_)
        if (o.letter == letter) return o.box;
    return nullptr;
}

// Collects the letters of every checked box, hidden ones included, and passes them through
// parseOptions and formatOptions with kFindLetters.
QString SearchDialogBase::letters() const {
    QString all;
    for (const OptionBox& b : options_)
        if (b.box->isChecked()) all += QChar(b.letter);
    return QString::fromStdString(search::formatOptions(search::parseOptions(all.toStdString()), search::kFindLetters));
}

// Normalises the text the same way, then checks each box exactly when its letter appears in the
// result. Letters with no box are ignored.
void SearchDialogBase::setLetters(const QString& text) {
    const search::SearchOptions o = search::parseOptions(text.toStdString());
    const std::string on = search::formatOptions(o, search::kFindLetters);
    for (const OptionBox& b : options_) b.box->setChecked(on.find(b.letter) != std::string::npos);
}

// Each history item carries its option letters as item data, converted from ANSI for display.
// NoInsert keeps typed text out of the list; rememberPattern updates the history instead.
QComboBox* SearchDialogBase::makePatternBox(const QString& initial) {
    auto* box = new QComboBox(this);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(16);
    box->setMinimumContentsLength(40);
    for (const userdata::TextWithOptions& e : context_.userData.history.findPatterns)
        box->addItem(ansiToQ(e.text), QString::fromStdString(e.options));
    // Typing completes from the first history entry that begins with the text.
    box->completer()->setCaseSensitivity(Qt::CaseSensitive);
    box->completer()->setCompletionMode(QCompleter::InlineCompletion);
    box->setEditText(initial);
    // Picking a history entry restores the option letters saved with it.
    connect(box, qOverload<int>(&QComboBox::activated), this,
            [this, box](int i) { setLetters(box->itemData(i).toString()); });
    box->lineEdit()->setMaxLength(kMaxPatternBytes);
    return box;
}

void SearchDialogBase::rememberPattern(const QString& pattern) {
    // Empty patterns are not stored. The pattern is stored in ANSI with the current letters, and
    // any older entry with the same text is replaced.
    if (pattern.isEmpty()) return;
    pushFront(context_.userData.history.findPatterns,
              userdata::TextWithOptions{qToAnsi(pattern), letters().toStdString()},
              [](const userdata::TextWithOptions& a, const userdata::TextWithOptions& b) { return a.text == b.text; });
}

QDialogButtonBox* SearchDialogBase::makeButtons(Named allNamed, Named save, std::string& savedOption,
                                                std::function<void(bool)> finish) {
    // OK and the all button both go through finish, which accepts; Cancel rejects without
    // remembering anything. Save Options leaves the dialog open.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* allButton = buttons->addButton(qstr(allNamed.textId), QDialogButtonBox::ActionRole);
    auto* saveButton = buttons->addButton(qstr(save.textId), QDialogButtonBox::ActionRole);
    allButton->setObjectName(allNamed.name);
    saveButton->setObjectName("saveOptions");
    connect(buttons, &QDialogButtonBox::accepted, this, [finish] { finish(false); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(allButton, &QPushButton::clicked, this, [finish] { finish(true); });
    // Save Options writes the letters to the INI key named by `save`.
    connect(saveButton, &QPushButton::clicked, this, [this, key = std::string(save.name), &savedOption] {
        // savedOption refers to the settings string passed in, so it must outlive the dialog; the
        // find and replace dialogs pass strings from context.settings.
        context_.store.setStringIfChanged("Settings", key, savedOption, letters().toStdString());
    });
    return buttons;
}

FindDialog::FindDialog(AppContext& context, const QString& initial, bool forward, QWidget* parent)
    : SearchDialogBase(context, parent) {
    setObjectName("FindDialog");
    setWindowTitle(qstr(93020));
    pattern_ = makePatternBox(initial);
    auto* label = new QLabel(qstr(93021), this);
    label->setBuddy(pattern_);
    QWidget* options = makeOptionBoxes(kFindOptions);
    // The saved letters are set before follow runs, so the initial enabled states match them.
    setLetters(QString::fromStdString(context.settings.FindOption));

    auto* direction = new QGroupBox(qstr(93043), this);
    backward_ = new QRadioButton(qstr(93031), direction);
    forward_ = new QRadioButton(qstr(93032), direction);
    backward_->setObjectName("backward");
    forward_->setObjectName("forward");
    (forward ? forward_ : backward_)->setChecked(true);
    auto* dirLayout = new QVBoxLayout(direction);
    dirLayout->addWidget(backward_);
    dirLayout->addWidget(forward_);

    // Wrap-around and the other windows exclude each other; all windows start at the top.
    auto follow = [this] {
        // While wrap-around is on, 'G' and 'A' are disabled.
        const bool wrap = optionBox('O')->isChecked();
        optionBox('G')->setEnabled(!wrap);
        optionBox('A')->setEnabled(!wrap);
    };
    connect(optionBox('O'), &QCheckBox::toggled, this, follow);
    // Turning 'A' on also checks 'G'. Turning it off leaves 'G' as it is.
    connect(optionBox('A'), &QCheckBox::toggled, this, [this](bool on) {
        if (on) optionBox('G')->setChecked(true);
    });
    // Run once so the boxes' enabled states are right before any toggle happens.
    follow();

    QDialogButtonBox* buttons = makeButtons({93033, "markAll"}, {93034, "FindOption"}, context.settings.FindOption,
                                            [this](bool all) { finish(all); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(pattern_);
    auto* middle = new QHBoxLayout;
    middle->addWidget(options, 1);
    middle->addWidget(direction);
    layout->addLayout(middle);
    layout->addWidget(buttons);
    pattern_->setFocus();
    pattern_->lineEdit()->selectAll();
}

void FindDialog::finish(bool markAll) {
    // The flag is recorded before accept, so request can add the mark-all letter afterwards.
    markAll_ = markAll;
    rememberPattern(pattern_->currentText());
    accept();
}

// The pattern is returned in UTF-8 from the box, while the history keeps ANSI. An example result
// is letters "…" plus 'N' after Mark All.
search::FindRequest FindDialog::request() const {
    search::FindRequest r;
    r.pattern = fromQ(pattern_->currentText());
    r.letters = letters().toStdString();
    if (markAll_) r.letters += kMarkAllLetter;
    return r;
}

bool FindDialog::forward() const { return forward_->isChecked(); }

ReplaceDialog::ReplaceDialog(AppContext& context, const QString& initial, QWidget* parent)
    : SearchDialogBase(context, parent) {
    setObjectName("ReplaceDialog");
    setWindowTitle(qstr(93035));
    pattern_ = makePatternBox(initial);
    replacement_ = new QComboBox(this);
    replacement_->setObjectName("replacement");
    replacement_->setEditable(true);
    replacement_->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& r : context.userData.history.replaceTexts) replacement_->addItem(ansiToQ(r));
    replacement_->setEditText(QString());  // the replacement starts empty each time
    replacement_->lineEdit()->setMaxLength(kMaxPatternBytes);
    auto* form = new QFormLayout;
    auto* findLabel = new QLabel(qstr(93036), this);
    auto* replLabel = new QLabel(qstr(93037), this);
    findLabel->setBuddy(pattern_);
    replLabel->setBuddy(replacement_);
    form->addRow(findLabel, pattern_);
    form->addRow(replLabel, replacement_);
    QWidget* options = makeOptionBoxes(kReplaceOptions);
    optionBox('O')->hide();  // wrap-around exists for scripts only
    // The hidden 'O' box is still checked if ReplOption contains 'O', and letters then includes
    // it.
    setLetters(QString::fromStdString(context.settings.ReplOption));

    QDialogButtonBox* buttons = makeButtons({93041, "replaceAll"}, {93042, "ReplOption"},
                                            context.settings.ReplOption, [this](bool all) { finish(all); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(options);
    layout->addWidget(buttons);
    pattern_->setFocus();
    pattern_->lineEdit()->selectAll();
}

void ReplaceDialog::finish(bool replaceAll) {
    // The replacement is remembered only when non-empty, as ANSI, with duplicates moved to the
    // front.
    replaceAll_ = replaceAll;
    rememberPattern(pattern_->currentText());
    const QString replacement = replacement_->currentText();
    if (!replacement.isEmpty())
        pushFront(context_.userData.history.replaceTexts, qToAnsi(replacement),
                  [](const std::string& a, const std::string& b) { return a == b; });
    accept();
}

// The pattern and replacement come in UTF-8. 'N' is appended after Replace All.
search::FindRequest ReplaceDialog::request() const {
    search::FindRequest r;
    r.pattern = fromQ(pattern_->currentText());
    r.replacement = fromQ(replacement_->currentText());
    r.letters = letters().toStdString();
    if (replaceAll_) r.letters += kMarkAllLetter;
    return r;
}

}  // namespace tirn::gui
