// Auto-formatting in the real edit widget: the mode from the settings and its
// menu check, typed text wrapped at the view's auto-format column, and
// Format, Deformat and Sort reached through the command table.
#include "tests/support/gui_documents.h"

#include <QCheckBox>

#include "core/app/settings.h"
#include "gui/dialogs/sort_dialog.h"

using namespace tirn;

namespace {
QStringList lines(gui::EditWidget* edit) {
    QStringList out;
    for (const Line* l = edit->view().document().lines().first(); l; l = l->next())
        out << QString::fromUtf8(l->content().data(), qsizetype(l->content().size()));
    return out;
}

void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text) testing::pressKey(w, 0, Qt::NoModifier, QString(c));
}
}  // namespace

class EditingAutoFormatTest : public QObject {
    Q_OBJECT
private slots:
    void typingWrapsAtTheColumnAndFormatCommandsRun() {
        testing::GuiDocuments g;
        g.app.settings.AutoSplit = 1;
        g.app.settings.AutoSplitCol = 20;
        gui::DocumentWindow* doc = g.open("a.txt", "\n");
        QVERIFY(doc);
        gui::EditWidget* edit = doc->editWidget();
        edit->view().setAutoSplitColumn(20);
        QVERIFY(edit->commandState(commands::CommandId::ModeAutoSplit).checked);
        typeText(edit, "the quick brown fox jumps over the lazy dog");
        QCOMPARE(lines(edit), QStringList({"the quick brown fox", "jumps over the lazy", "dog", ""}));
        edit->view().goTo(0, 0);
        QVERIFY(edit->executeCommand(commands::CommandId::DeFormat));
        QCOMPARE(lines(edit), QStringList({"the quick brown fox jumps over the lazy dog", ""}));
        QVERIFY(edit->executeCommand(commands::CommandId::ReFormat));
        QCOMPARE(lines(edit).size(), 4);
        QVERIFY(edit->executeCommand(commands::CommandId::ModeAutoSplit));
        QCOMPARE(g.app.settings.AutoSplit, 0);
        QVERIFY(!edit->commandState(commands::CommandId::ModeAutoSplit).checked);
    }

    void sortDialogEnablesCompareAfterOnlyForLineKeys() {
        editing::SortParams current;
        gui::SortDialog box(current, "=", true, true);
        auto* after = box.findChild<QWidget*>("after");
        auto* compare = box.findChild<QWidget*>("compareAfter");
        QVERIFY(after && compare);
        QVERIFY(!compare->isEnabled());
        box.findChild<QCheckBox*>("entireLines")->setChecked(true);
        QVERIFY(compare->isEnabled() && after->isEnabled());
        QCOMPARE(QString::fromStdString(box.params().after), QString("="));
        gui::SortDialog lines(current, "=", false, false);
        QVERIFY(!lines.findChild<QWidget*>("after")->isEnabled());
        QVERIFY(lines.params().after.empty());
    }
};

QTEST_MAIN(EditingAutoFormatTest)
#include "editing_autoformat_test.moc"
