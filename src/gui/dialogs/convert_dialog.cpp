// The Convert dialog's three groups, built from one table of their choices.
#include "gui/dialogs/convert_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <vector>

#include "gui/app/qt_text.h"

namespace tirn::gui {

namespace {
enum : int { kTitle = 92641, kCase = 92642, kNone = 92643, kTabs = 92648, kWidth = 92651, kAlnum = 92654, kKana = 92655 };

struct Group {
    int title;
    // A choice's index here becomes its radio button's id, which params() reads back as the mode.
    std::vector<int> choices;  // string ids; the first is "No Conversion"
};
// The constructor takes these by position: [0] case, [1] tabs, [2] width.
const Group kGroups[] = {
    {kCase, {kNone, 92644, 92645, 92646, 92647}},
    {kTabs, {kNone, 92649, 92650}},
    {kWidth, {kNone, 92652, 92653}},
};

// Returns the group, which is exclusive, with ids 0.. in choice order and id 0 checked. `box`
// hands back the group box so the caller can add more widgets to it.
QButtonGroup* addGroup(QDialog* dialog, QVBoxLayout* layout, const Group& g, QGroupBox** box) {
    *box = new QGroupBox(qstr(g.title), dialog);
    auto* inner = new QVBoxLayout(*box);
    auto* buttons = new QButtonGroup(dialog);
    for (size_t i = 0; i < g.choices.size(); ++i) {
        auto* b = new QRadioButton(qstr(g.choices[i]), *box);
        b->setChecked(i == 0);
        buttons->addButton(b, int(i));
        inner->addWidget(b);
    }
    layout->addWidget(*box);
    return buttons;
}
}  // namespace

ConvertDialog::ConvertDialog(bool showWidth, QWidget* parent) : QDialog(parent) {
    setObjectName("ConvertDialog");
    setWindowTitle(qstr(kTitle));
    auto* layout = new QVBoxLayout(this);
    // Reused for each group. After the third call it holds the width group's box, which is where
    // the two target boxes go.
    QGroupBox* box = nullptr;
    caseGroup_ = addGroup(this, layout, kGroups[0], &box);
    tabGroup_ = addGroup(this, layout, kGroups[1], &box);
    widthGroup_ = addGroup(this, layout, kGroups[2], &box);
    alnum_ = new QCheckBox(qstr(kAlnum), box);
    kana_ = new QCheckBox(qstr(kKana), box);
    alnum_->setChecked(true);
    kana_->setChecked(true);
    box->layout()->addWidget(alnum_);
    box->layout()->addWidget(kana_);
    // When the width box is hidden, its group keeps id 0 checked, so params() reports no width
    // conversion.
    box->setVisible(showWidth);
    // The targets are enabled only while a width conversion is chosen. The direct call after
    // connect sets the opening state, which is disabled because id 0 is checked.
    const auto follow = [this] {
        const bool on = widthGroup_->checkedId() != 0;
        alnum_->setEnabled(on);
        kana_->setEnabled(on);
    };
    connect(widthGroup_, &QButtonGroup::idClicked, this, follow);
    follow();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

editing::ConvertParams ConvertDialog::params() const {
    editing::ConvertParams p;
    // checkedId is the button's index in its choices, so 0 is "No Conversion".
    p.caseMode = caseGroup_->checkedId();
    p.tabSpace = tabGroup_->checkedId();
    p.width = widthGroup_->checkedId();
    const bool a = alnum_->isChecked(), k = kana_->isChecked();
    if (!a && !k) p.width = 0;  // no target: nothing to convert
    // For example, both ticked gives 2, alphanumerics only gives 0, and kana only gives 1. With
    // neither ticked this yields 1, but width was already set to 0.
    p.widthTarget = a && k ? 2 : (a ? 0 : 1);
    return p;
}

}  // namespace tirn::gui
