// The find and replace dialogs offscreen: saved options and history entries
// set the check boxes, the option rules hold, OK and Mark All fill the history,
// and the commands run through the dialogs, the "Replace?" question and the
// parameters a script leaves, in the real main window.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "core/commands/command_id.h"
#include "gui/search/search_dialogs.h"
#include "tests/support/gui_documents.h"

using namespace tirn;
using commands::CommandId;

namespace {

// Runs `act` on the next modal window that appears (a dialog, or a message box
// saying `text`), once the one before it has gone.
void onNextModal(std::function<void(QWidget*)> act, const QString& text = {}) {
    QTimer::singleShot(10, [act, text] {
        QWidget* w = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(w);
        const bool wanted = w && w->isVisible() && (text.isEmpty() ? !box : box && box->text() == text);
        if (wanted) act(w);
        else onNextModal(act, text);
    });
}

QPushButton* button(QWidget* w, const QString& name) { return w->findChild<QPushButton*>(name); }

QAbstractButton* boxButton(QWidget* w, const QString& text) {
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

std::string textOf(const Document& doc) {
    std::string t;
    for (const Line* l = doc.lines().first(); l; l = l->next()) t.append(l->text());
    return t;
}

}  // namespace

class SearchDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void optionsComeFromTheSavedStringAndTheHistory() {
        AppContext app;
        setCurrentLanguage(UiLanguage::English);
        app.settings.FindOption = "IW";
        app.userData.history.findPatterns = {{"old", "RT"}};
        gui::FindDialog dialog(app, "word", true);
        QCOMPARE(dialog.letters(), QString("IW"));
        auto* combo = dialog.findChild<QComboBox*>();
        QCOMPARE(combo->currentText(), QString("word"));
        QVERIFY(dialog.findChild<QCheckBox*>("optionZ")->isHidden());  // English: no width folding

        emit combo->activated(0);  // an old entry brings its options back
        QCOMPARE(dialog.letters(), QString("TR"));

        // Wrap-around disables the other two; all windows ticks from-the-top.
        auto* wrap = dialog.findChild<QCheckBox*>("optionO");
        auto* all = dialog.findChild<QCheckBox*>("optionA");
        auto* top = dialog.findChild<QCheckBox*>("optionG");
        all->setChecked(true);
        QVERIFY(top->isChecked());
        wrap->setChecked(true);
        QVERIFY(!top->isEnabled() && !all->isEnabled());

        combo->setEditText("new");
        button(&dialog, "markAll")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(dialog.request().letters), QString("GATRON"));
        QCOMPARE(app.userData.history.findPatterns.size(), size_t(2));
        QCOMPARE(app.userData.history.findPatterns[0].text, std::string("new"));
        QCOMPARE(app.userData.history.findPatterns[0].options, std::string("GATRO"));
    }

    void japaneseDialogShowsWidthFolding() {
        AppContext app;
        setCurrentLanguage(UiLanguage::Japanese);
        gui::ReplaceDialog dialog(app, "x");
        QVERIFY(!dialog.findChild<QCheckBox*>("optionZ")->isHidden());
        QVERIFY(dialog.findChild<QCheckBox*>("optionO")->isHidden());
        QCOMPARE(dialog.windowTitle(), QString::fromUtf8("置換"));
        setCurrentLanguage(UiLanguage::English);
    }

    void findAndReplaceThroughTheDialogs() {
        testing::GuiDocuments g;
        gui::DocumentWindow* win = g.open("a.txt", "one two\ntwo three two\n");
        QVERIFY(win);
        gui::EditWidget* w = win->editWidget();

        onNextModal([](QWidget* d) {
            d->findChild<QComboBox*>()->setEditText("two");
            d->findChild<QCheckBox*>("optionG")->setChecked(true);
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QVERIFY(w->executeCommand(CommandId::SearchFwd));
        QCOMPARE(win->view().selectedLineText(), std::string("two"));
        QCOMPARE(win->view().caret().offset, size_t(4));
        QVERIFY(w->executeCommand(CommandId::SearchNext));
        QCOMPARE(win->view().caret().lineNo, size_t(1));

        // Replace: Yes, then Replace All for the rest; the count is reported.
        onNextModal([](QWidget* d) {
            d->findChild<QComboBox*>()->setEditText("two");
            d->findChild<QComboBox*>("replacement")->setEditText("2");
            d->findChild<QCheckBox*>("optionG")->setChecked(true);
            d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            onNextModal([](QWidget* q) {
                boxButton(q, "&Yes")->click();
                onNextModal([](QWidget* q2) {
                    boxButton(q2, "Replace &All")->click();
                    onNextModal([](QWidget* info) { qobject_cast<QMessageBox*>(info)->accept(); },
                                "3 words are replaced");
                }, "Replace?");
            }, "Replace?");
        });
        QVERIFY(w->executeCommand(CommandId::Replace));
        QCOMPARE(textOf(win->document()), std::string("one 2\n2 three 2\n\n"));
        QCOMPARE(g.app.userData.history.replaceTexts.front(), std::string("2"));

        // A script's parameters skip the dialog.
        g.app.find.pendingReplace = search::FindRequest{"2", "two", "GN"};
        onNextModal([](QWidget* info) { qobject_cast<QMessageBox*>(info)->accept(); }, "3 words are replaced");
        QVERIFY(w->executeCommand(CommandId::Replace));
        QCOMPARE(textOf(win->document()), std::string("one two\ntwo three two\n\n"));
    }

    // WordPaste types the current find string at the caret, as one edit.
    void wordPasteInsertsTheFindString() {
        testing::GuiDocuments g;
        gui::DocumentWindow* win = g.open("b.txt", "x\n");
        QVERIFY(win);
        g.app.find.findPattern = "abc";
        QVERIFY(win->editWidget()->executeCommand(CommandId::WordPaste));
        QVERIFY(textOf(win->document()).starts_with("abcx\n"));
    }

    // "In all windows": a find that runs out of matches goes on in the next
    // window, which is activated with its match selected; from there the next
    // window shows the start document: the round ends back in that window.
    void findGoesOnInTheNextWindow() {
        testing::GuiDocuments g;
        gui::DocumentWindow* first = g.open("a.txt", "no match here\n");
        gui::DocumentWindow* second = g.open("b.txt", "one x\n");
        QVERIFY(first && second);
        auto* firstSub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
        QVERIFY(firstSub);
        g.window.mdiArea()->setActiveSubWindow(firstSub);
        g.app.find.pendingFind = search::FindRequest{"x", "", "A"};
        QVERIFY(!first->editWidget()->executeCommand(CommandId::SearchFwd));
        QTRY_COMPARE(second->view().selectedLineText(), std::string("x"));
        QCOMPARE(g.window.mdiArea()->activeSubWindow()->widget(), second);
        QVERIFY(!second->editWidget()->executeCommand(CommandId::SearchNext));
        QCOMPARE(g.window.mdiArea()->activeSubWindow(), firstSub);  // back where the search began
        QCOMPARE(second->view().selectedLineText(), std::string());
    }
};

QTEST_MAIN(SearchDialogsTest)
#include "search_dialogs_test.moc"
