// The folder chooser and the favourite folders dialog on the process's current
// folder: Enter on a subfolder enters it and keeps the chooser open, Enter on
// the current folder closes it; the Delete key empties a slot but never the
// H line; a favourite that is gone keeps the dialog open; the find-in-files
// dialog's width-folding box.
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QCheckBox>
#include <QPushButton>

#include "core/app/string_table.h"
#include "core/search/folder_chooser.h"
#include "core/search/grep_options.h"
#include "gui/search/chooser_folder_places.h"
#include "gui/search/folder_dialogs.h"
#include "gui/search/grep_dialog.h"

using namespace tirn;

class FolderDialogsTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        before_ = search::currentFolder();
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).mkpath("sub/deeper");
        root_ = search::withTrailingSlash(QFile::encodeName(dir_.path()).toStdString());
        QVERIFY(search::enterFolder(root_));
    }
    void cleanup() { search::enterFolder(before_); }

    void enterOnSubfolderStaysOpenThenEnterOnCurrentCloses() {
        std::array<std::string, search::kFavouriteSlots> folders;
        gui::FolderChooserDialog dialog({folders, "/data/", "/backup/"});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QListWidget*>("FolderList");
        QVERIFY(list);
        list->setFocus();
        const QList<QListWidgetItem*> sub = list->findItems("sub", Qt::MatchEndsWith);
        QCOMPARE(sub.size(), 1);
        list->setCurrentItem(sub.front());
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(search::currentFolder(), root_ + "sub/");
        list->setFocus();
        dialog.accept();   // the selection is now the current folder
        QVERIFY(!dialog.isVisible());
        QCOMPARE(search::currentFolder(), root_ + "sub/");
    }

    void typedFolderIsEnteredAndAMissingOneKeepsTheCurrent() {
        std::array<std::string, search::kFavouriteSlots> folders;
        gui::FolderChooserDialog dialog({folders, "/data/", "/backup/"});
        dialog.show();
        auto* typed = dialog.findChild<QLineEdit*>("SpecifyFolder");
        QVERIFY(typed);
        typed->setText("missing");
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(search::currentFolder(), root_);
        QVERIFY(typed->text().isEmpty());
        typed->setText("sub/deeper");
        dialog.accept();
        QCOMPARE(search::currentFolder(), root_ + "sub/deeper/");
    }

    void deleteKeyEmptiesASlotButNotTheDataFolderLine() {
        std::array<std::string, search::kFavouriteSlots> folders;
        folders[2] = root_ + "gone/";
        folders[4] = root_ + "sub/";
        gui::FavouriteFoldersDialog dialog({folders, "/data/", "/backup/"});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QListWidget*>("FavouriteList");
        QVERIFY(list);
        list->setFocus();
        list->setCurrentRow(16);            // the H line
        QTest::keyClick(list, Qt::Key_Delete);
        QCOMPARE(list->item(16)->text(), QString("H  /data/"));
        QTest::keyClick(list, Qt::Key_2);
        QCOMPARE(list->currentRow(), 2);
        // The folder is gone: the message, and the dialog stays.
        QTimer::singleShot(0, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QTest::keyClick(list, Qt::Key_Delete);
        QVERIFY(folders[2].empty());
        QCOMPARE(list->item(2)->text(), QString("2  "));
        QTest::keyClick(list, Qt::Key_4);
        dialog.accept();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(search::currentFolder(), root_ + "sub/");
    }

    // The file dialogs walk the choosers' history and offer the filled favourite slots.
    void fileDialogsShareTheChoosersPlaces() {
        search::FolderHistory history;
        std::array<std::string, search::kFavouriteSlots> favourites{};
        favourites[2] = "/srv/docs/";
        favourites[9] = "/tmp/";
        gui::ChooserFolderPlaces places(history, favourites);
        places.folderEntered("/a");
        places.folderEntered("/b/");
        QCOMPARE(places.stepBack().value_or(""), std::string("/a/"));
        QCOMPARE(places.stepForward().value_or(""), std::string("/b/"));
        QCOMPARE(places.favouriteFolders(), (std::vector<std::string>{"/srv/docs/", "/tmp/"}));
    }

    // Width folding in the find-in-files dialog: shown in Japanese only, saved
    // in the option string; the English dialog keeps the saved value.
    void findInFilesWidthFoldingIsJapaneseOnlyAndSaved() {
        gui::GrepDialogValues values;
        values.pattern = "x";
        values.options = search::parseGrepOptions("IZ");
        {
            gui::GrepDialog english(values);
            QVERIFY(english.findChild<QCheckBox*>("GrepIgnoreMbcs")->isHidden());
            english.findChild<QPushButton*>("GrepSaveOptions")->click();
            QCOMPARE(search::grepOptionLetters(english.values().options), std::string("IZ"));
        }
        setCurrentLanguage(UiLanguage::Japanese);
        values.options = search::parseGrepOptions("U");
        gui::GrepDialog japanese(values);
        setCurrentLanguage(UiLanguage::English);
        japanese.show();
        auto* box = japanese.findChild<QCheckBox*>("GrepIgnoreMbcs");
        QVERIFY(box->isVisible());
        QCOMPARE(box->text(), QString::fromUtf8("全角と半角を同一視(&B)"));
        QVERIFY(!box->isChecked());
        box->click();
        QVERIFY(box->isChecked());
        japanese.findChild<QPushButton*>("GrepSaveOptions")->click();
        QVERIFY(japanese.optionsSaved());
        QCOMPARE(search::grepOptionLetters(japanese.values().options), std::string("ZU"));
    }

private:
    QTemporaryDir dir_;
    std::string before_, root_;
};

QTEST_MAIN(FolderDialogsTest)
#include "search_folder_dialogs_test.moc"
