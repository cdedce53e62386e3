// "Recently Used 100": the list is filled from the file history in the stored
// sort order, a heading click re-sorts it, and the picked files are opened
// (OK or a double click) while Cancel opens nothing; widths and order are kept.
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <fstream>
#include <iterator>

#include "core/frame/app_context.h"
#include "core/app/settings.h"
#include "core/app/settings_store.h"
#include "core/app/userdata/file_time.h"
#include "gui/dialogs/recent_files_dialog.h"

using namespace tirn;

namespace {

userdata::FileTime at(time_t seconds) { return userdata::fileTimeFromTimespec({seconds, 0}); }

// Newest first, as the history keeps them.
std::vector<userdata::FileHistoryEntry> history() {
    std::vector<userdata::FileHistoryEntry> h(3);
    h[0].path = "/b/zeta.txt", h[0].lastOpenTime = at(3000000), h[0].lastWriteTime = at(1000);
    h[1].path = "/a/Beta.txt", h[1].lastOpenTime = at(2000000), h[1].lastWriteTime = at(3000);
    h[2].path = "/c/alpha.txt", h[2].lastOpenTime = 0, h[2].lastWriteTime = at(2000);
    return h;
}

// The same records as the editor's file history holds them.
userdata::FileHistory historyStore() {
    userdata::FileHistory files;
    for (const userdata::FileHistoryEntry& e : history()) files.append(e);
    return files;
}

QStringList column(QTreeWidget* list, int c) {
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i) out << list->topLevelItem(i)->text(c);
    return out;
}

// Runs `act` on the dialog once it is shown modally.
void whenShown(const std::function<void(gui::RecentFilesDialog*, QTreeWidget*)>& act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<gui::RecentFilesDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        act(dialog, dialog->findChild<QTreeWidget*>());
        // An action that did not close the dialog fails the test instead of hanging it.
        if (dialog->isVisible()) dialog->reject();
    });
}

}  // namespace

class RecentFilesDialogTest : public QObject {
    Q_OBJECT
    AppContext app;   // this test's own editor context
private slots:
    void init() {
        QVERIFY(dir_.isValid());
        ini_ = dir_.path().toStdString() + "/tirn.ini";
        std::ofstream(ini_) << "";
        app.store.open(ini_);
        app.settings = AppSettings();
    }

    void listFollowsTheSortColumn_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("label");
        // The folder column compares whole paths; the times put the newest first.
        QTest::newRow("default: folder") << 0 << QStringList{"Beta.txt", "zeta.txt", "alpha.txt"} << "Folder";
        QTest::newRow("file name, no regard to case") << 1 << QStringList{"alpha.txt", "Beta.txt", "zeta.txt"}
                                                      << "File Name";
        QTest::newRow("last open, never opened last") << 3 << QStringList{"zeta.txt", "Beta.txt", "alpha.txt"}
                                                      << "Last Open";
        QTest::newRow("last update") << 4 << QStringList{"Beta.txt", "alpha.txt", "zeta.txt"} << "Last Update";
    }
    void listFollowsTheSortColumn() {
        QFETCH(int, stored);
        QFETCH(QStringList, names);
        QFETCH(QString, label);
        app.settings.MRUSort = stored;
        gui::RecentFilesDialog dialog(history(), app);
        auto* list = dialog.findChild<QTreeWidget*>();
        QCOMPARE(column(list, 0), names);
        QCOMPARE(list->headerItem()->text(1), QString("Folder"));
        QVERIFY(column(list, 1).contains("/a/"));
        QVERIFY(column(list, 2).at(names.indexOf("alpha.txt")).isEmpty());   // a zero time shows nothing
        bool labelled = false;
        for (QLabel* l : dialog.findChildren<QLabel*>()) labelled |= l->text() == "Sort Order: " + label;
        QVERIFY(labelled);
    }

    void headingClickSortsAndIsKept() {
        gui::RecentFilesDialog dialog(history(), app);
        dialog.show();
        auto* list = dialog.findChild<QTreeWidget*>();
        emit list->header()->sectionClicked(0);   // "File Name"
        QCOMPARE(column(list, 0), (QStringList{"alpha.txt", "Beta.txt", "zeta.txt"}));
        dialog.reject();
        QCOMPARE(app.settings.MRUSort, 1);
        // The widths go back as four numbers at 96 dpi; the INI has both keys.
        std::ifstream in(ini_);
        const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        QVERIFY(written.find("MRUSort=1") != std::string::npos);
        QVERIFY(userdata::parseColumnWidths(app.settings.MRUHead).has_value());
        QVERIFY(written.find("MRUHead=" + app.settings.MRUHead) != std::string::npos);
    }

    void pickedFilesAreOpenedInListOrder() {
        std::vector<std::string> opened;
        const auto open = [&](const std::string& p) {
            opened.push_back(p);
            return true;
        };
        // OK with two rows selected: both open, in the order the list shows them.
        whenShown([](gui::RecentFilesDialog* dialog, QTreeWidget* list) {
            list->topLevelItem(2)->setSelected(true);
            list->topLevelItem(0)->setSelected(true);
            dialog->accept();
        });
        app.userData.history.files = historyStore();
        gui::runRecentFilesDialog(nullptr, app, open);
        QCOMPARE(opened, (std::vector<std::string>{"/a/Beta.txt", "/c/alpha.txt"}));

        // A double click on a row opens that row.
        opened.clear();
        whenShown([](gui::RecentFilesDialog*, QTreeWidget* list) {
            QTreeWidgetItem* item = list->topLevelItem(1);
            list->setCurrentItem(item);
            const QRect r = list->visualItemRect(item);
            // The view takes a double click only on the row the press landed on.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        });
        app.userData.history.files = historyStore();
        gui::runRecentFilesDialog(nullptr, app, open);
        QCOMPARE(opened, (std::vector<std::string>{"/b/zeta.txt"}));

        // Cancel opens nothing, whatever was selected.
        opened.clear();
        whenShown([](gui::RecentFilesDialog* dialog, QTreeWidget* list) {
            list->topLevelItem(0)->setSelected(true);
            dialog->reject();
        });
        app.userData.history.files = historyStore();
        gui::runRecentFilesDialog(nullptr, app, open);
        QVERIFY(opened.empty());
    }

    void cleanupTestCase() {
        app.store.open("");
        app.settings = AppSettings();
    }

private:
    QTemporaryDir dir_;
    std::string ini_;
};

QTEST_MAIN(RecentFilesDialogTest)
#include "recent_files_dialog_test.moc"
