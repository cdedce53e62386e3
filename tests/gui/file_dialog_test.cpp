// The extended open and save dialogs and new documents of a type, offscreen:
// the preview of every fixture code, the code choice reaching the opened
// document, "Insert BOM" writing a byte-order mark, the found-files search,
// and a document made from a template.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <functional>
#include <iterator>

#include "core/app/string_table.h"
#include "core/frame/app_context.h"
#include "gui/app/startup_editor.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/found_files_dialog.h"
#include "gui/dialogs/new_type_dialogs.h"
#include "gui/frame/main_window.h"
#include "gui/view/document_window.h"
#include "tests/support/fake_host.h"

using namespace tirn;

namespace {

// Directory of the fixture files, fixed at build time by the TIRN_FIXTURES macro; each previewed
// file name is appended to it.
const QString kFixtures = QStringLiteral(TIRN_FIXTURES "/files/");
// The first line the preview must show for every fixture, whatever the file's encoding.
const QString kFirstLine = QString::fromUtf8("日本語のテキスト、漢字とかな。");

// Answers the modal dialogs that come up, in order: each step gets the next
// new modal widget. A dialog beyond the steps is closed and counts as a
// failure, so an unexpected question cannot hang the test.
class ModalAnswers {
public:
    using Step = std::function<void(QWidget*)>;
    // Polls every 20 ms for the active modal widget. Each dialog is matched to at most one step
    // even though the timer keeps firing while it stays open.
    explicit ModalAnswers(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // A modal already handled is recognised through last_ and left alone, so a dialog
            // waiting for its step's deferred call is not answered twice.
            if (!modal || modal == last_) return;
            last_ = modal;
            // Once the steps are used up, any further dialog marks the run as failed and is closed
            // rather than left blocking the test.
            if (next_ >= steps_.size()) {
                unexpected_ = true;
                // The close is posted with the dialog as context object, so it is dropped if the
                // dialog is destroyed first.
                QTimer::singleShot(0, modal, [modal] { modal->close(); });
                return;
            }
            // Run after this timeout returns: a step that opens another modal
            // dialog would otherwise keep the timer from firing for it.
            QTimer::singleShot(0, modal, [step = steps_[next_++], modal] { step(modal); });
        });
        // Timing starts in the constructor, so the object must exist before the command that opens
        // the first dialog runs, since that command blocks inside the dialog.
        timer_.start();
    }
    // True only if every step ran and no extra dialog appeared; it is checked once the blocking
    // command has returned.
    bool allAnswered() const { return next_ == steps_.size() && !unexpected_; }

private:
    std::vector<Step> steps_;
    size_t next_ = 0;
    bool unexpected_ = false;
    // A QPointer turns null when the dialog is deleted, so a later dialog at the same address
    // still counts as new.
    QPointer<QWidget> last_;
    // Declared last, so it is destroyed first and stops before the steps it calls go away.
    QTimer timer_;
};

// An unreadable or missing file gives an empty string, which lets QTRY_COMPARE keep polling until
// the save has written it.
std::string readAll(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The temporary stream is flushed and closed at the end of the statement, so the file is complete
// before the next line reads or opens it.
void writeAll(const QString& path, const std::string& bytes) { std::ofstream(path.toStdString(), std::ios::binary) << bytes; }

// Null when no subwindow is active or its widget is not a document window.
gui::DocumentWindow* activeDocument(gui::MainWindow* main) {
    QMdiSubWindow* sub = main->mdiArea()->activeSubWindow();
    return sub ? qobject_cast<gui::DocumentWindow*>(sub->widget()) : nullptr;
}

std::string lineText(Document& doc, size_t n) { return std::string(doc.lines().lineAt(n)->content()); }

// The file dialog up now: a name typed, a code chosen, OK.
ModalAnswers::Step answerFileDialog(const QString& path, int codeIndex, bool bom = false) {
    // Captures by value because the step runs later, after this function has returned.
    return [=](QWidget* w) {
        auto* dialog = qobject_cast<gui::ExtendedFileDialog*>(w);
        QVERIFY(dialog);
        dialog->codeList()->setCurrentIndex(codeIndex);
        // Some codes disable the box (JIS does), so it is only set when it can be changed.
        if (dialog->bomBox()->isEnabled()) dialog->bomBox()->setChecked(bom);
        dialog->fileNameField()->setText(path);
        dialog->accept();
    };
}

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
    AppContext app;   // the dialogs' context; each editor started gets one of its own
    // Replaced on every startEditor call, so settings an editor writes back stay with that editor.
    std::unique_ptr<AppContext> editorContext;
    // Serves as TIRNHOME for every editor started and as the folder for files the tests write.
    QTemporaryDir home;
    std::unique_ptr<testing::FakeHost> host;
    std::unique_ptr<gui::EditorStartup> editor;

    // The environment is set before the host, context and editor are made, so start sees the home
    // folder and code page 932. Returns null if start fails or the window is never exposed.
    gui::MainWindow* startEditor() {
        qputenv("TIRNHOME", home.path().toUtf8());
        qputenv("TIRN_CODEPAGE", "932");
        host = std::make_unique<testing::FakeHost>();
        editorContext = std::make_unique<AppContext>();
        editor = std::make_unique<gui::EditorStartup>(*host, *editorContext);
        if (!editor->start({})) return nullptr;
        gui::MainWindow* main = editor->window();
        main->show();
        return QTest::qWaitForWindowExposed(main) ? main : nullptr;
    }

private slots:
    // Captions and titles are compared with English strings, so the language is fixed once before
    // any test runs.
    void initTestCase() {
        setCurrentLanguage(UiLanguage::English);
        QVERIFY(home.isValid());
    }
    // Modified flags are cleared before each subwindow is deleted, so no save question comes up
    // without a ModalAnswers to answer it. The window goes before the editor is reset.
    void cleanup() {
        if (editor && editor->window()) {
            for (QMdiSubWindow* sub : editor->window()->mdiArea()->subWindowList()) {
                if (auto* d = qobject_cast<gui::DocumentWindow*>(sub->widget())) d->document().setModified(false);
                delete sub;
            }
            delete editor->window();
        }
        editor.reset();
    }

    // code is the code-list index (0 lets the dialog decide, 6 is UTF8), and note is the suffix
    // expected after the size in the info line.
    void previewOfEachCode_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("note");
        QTest::newRow("Shift_JIS") << "sjis_crlf.txt" << 0 << "";
        QTest::newRow("EUC-JP") << "euc_lf.txt" << 0 << "(EUC)";
        QTest::newRow("JIS") << "jis_lf.txt" << 0 << "(JIS)";
        QTest::newRow("UTF-16") << "utf16le_bom.txt" << 0 << "(UCS2)";
        QTest::newRow("UTF-16 BE") << "utf16be_bom.txt" << 0 << "(UCS2)";
        QTest::newRow("UTF-8 mark") << "utf8_bom.txt" << 0 << "(UTF8)";
        QTest::newRow("UTF-8 chosen") << "utf8_cr.txt" << 6 << "";
    }
    void previewOfEachCode() {
        QFETCH(QString, file);
        QFETCH(int, code);
        QFETCH(QString, note);
        // Each row starts again from the code-page 932 defaults with eucRead on, so one row's
        // settings cannot leak into the next.
        app.documents.settings = DocumentSettings::defaults(932);
        app.documents.settings.eucRead = true;
        gui::ExtendedFileDialog dialog(app, {});
        dialog.codeList()->setCurrentIndex(code);
        dialog.showPreview(kFixtures + file);
        QCOMPARE(dialog.preview()->toPlainText().section('\n', 0, 0), kFirstLine);
        const qint64 size = QFileInfo(kFixtures + file).size();
        // With an empty note the expected text ends in a space, for example "N bytes " for the
        // Shift_JIS row.
        QCOMPARE(dialog.infoLine()->text(), QString("%1 bytes %2").arg(size).arg(note));
        // Another code refreshes the preview: Shift_JIS bytes forced leave EUC unconverted.
        if (file == "euc_lf.txt") {
            dialog.codeList()->setCurrentIndex(1);
            QVERIFY(dialog.preview()->toPlainText().section('\n', 0, 0) != kFirstLine);
        }
    }

    void panelFollowsTheKindAndTheCode() {
        // Starts the BOM box unchecked, as the check further down relies on.
        app.settings.AddBOM = 0;
        gui::FileDialogRequest saving;
        saving.use = gui::FileDialogUse::SaveAs;
        saving.typeExtension = ".cpp";
        gui::ExtendedFileDialog save(app, saving);
        QCOMPARE(save.selectedNameFilter(), QString("C/C++(*.c;*.cpp;*.h;*.hpp)"));  // the document's type
        QVERIFY(!save.bomBox()->isHidden());
        QVERIFY(save.readOnlyBox()->isHidden());
        save.codeList()->setCurrentIndex(6);  // UTF8
        QVERIFY(save.bomBox()->isEnabled());
        save.codeList()->setCurrentIndex(3);  // JIS
        QVERIFY(!save.bomBox()->isEnabled());
        QVERIFY(!save.bomBox()->isChecked());   // AddBOM 0 left by an earlier dialog
        QCOMPARE(save.windowTitle(), QString("Save As"));

        gui::ExtendedFileDialog open(app, {});
        QVERIFY(open.bomBox()->isHidden());
        QVERIFY(!open.readOnlyBox()->isHidden());
        // Seven codes, the same list whose indices 2, 3 and 6 the other tests use.
        QCOMPARE(open.codeList()->count(), 7);
        QCOMPARE(open.windowTitle(), QString("Open"));
        // The archive buttons wait for the external programs and say so.
        for (QPushButton* b : open.findChildren<QPushButton*>())
            if (b->text() == "&Archive" || b->text() == "&Deflate") {
                QVERIFY(!b->isEnabled());
                QVERIFY(!b->toolTip().isEmpty());
            }
    }

    void codeChoiceReachesTheOpenedDocument() {
        gui::MainWindow* main = startEditor();
        QVERIFY(main);
        // Shift_JIS "ｱﾁ": as EUC the two bytes are one kanji.
        const QString path = home.filePath("kana.txt");
        writeAll(path, "\xB1\xC1" " plain\n");
        // One step: the open dialog with code index 2.
        ModalAnswers answers({answerFileDialog(path, 2)});   // "EUC"
        main->router().executeById(commands::CommandId::OpenFile);
        QVERIFY(answers.allAnswered());
        gui::DocumentWindow* w = activeDocument(main);
        QVERIFY(w);
        QCOMPARE(w->document().characterCode, CharacterCode::Euc);
        QCOMPARE(lineText(w->document(), 0), std::string("\x89\x60 plain"));   // JIS 0x3141 in Shift_JIS
        QCOMPARE(w->document().codeChoice, CodeChoice::Euc);   // remembered for ReOpen and the history
    }

    void insertBomWritesAMark() {
        gui::MainWindow* main = startEditor();
        QVERIFY(main);
        const QString src = home.filePath("plain.txt");
        writeAll(src, "abc\n");
        // The document to save; SaveAs then asks for a target through the dialog.
        QVERIFY(editor->openFile(src.toStdString(), false, CodeChoice::Default));
        const QString target = home.filePath("saved.txt");
        // UTF8 with the box; the family warning that follows is accepted.
        ModalAnswers answers({answerFileDialog(target, 6, true),
                              [](QWidget* w) {
                                  if (auto* box = qobject_cast<QMessageBox*>(w)) box->button(QMessageBox::Ok)->click();
                              }});
        main->router().executeById(commands::CommandId::SaveAs);
        // Polled because the file is written after the dialogs close; the expected bytes are a
        // UTF-8 byte-order mark followed by the text.
        QTRY_COMPARE(QByteArray::fromStdString(readAll(target)), QByteArray("\xEF\xBB\xBF" "abc\n"));
        QVERIFY(answers.allAnswered());
        // The ticked box is written back to the editor's own settings, not to the shared app
        // context.
        QCOMPARE(editorContext->settings.AddBOM, 1);
    }

    void saveDialogCompletesTemplateNames() {
        gui::MainWindow* main = startEditor();
        QVERIFY(main);
        QVERIFY(editor->openFile(home.filePath("letter.txt").toStdString(), false, CodeChoice::Default));
        ModalAnswers answers({[&](QWidget* w) {
            auto* dialog = qobject_cast<gui::ExtendedFileDialog*>(w);
            QVERIFY(dialog);
            dialog->setDirectory(home.path());
            // Per its comment, the last filter is Templates, which makes the save store the name
            // as a template.
            dialog->selectNameFilter(dialog->nameFilters().last());   // Templates
            dialog->fileNameField()->setText("Letter");
            dialog->accept();
        }});
        main->router().executeById(commands::CommandId::SaveAs);
        // "Letter" typed under the Templates filter is saved with the TML$ prefix and .txt added,
        // in the folder chosen.
        QTRY_VERIFY(QFileInfo::exists(home.filePath("TML$Letter.txt")));
        QVERIFY(answers.allAnswered());
    }

    void searchListsMatchesWithAPreview() {
        // Two names match "ab*", one of them two folders down, and other.txt does not, so a count
        // of 2 shows the search both recurses and filters by name.
        QTemporaryDir tree;
        QDir(tree.path()).mkpath("sub/deeper");
        writeAll(tree.filePath("sub/deeper/abc.txt"), "found text\n");
        writeAll(tree.filePath("abd.txt"), "x\n");
        writeAll(tree.filePath("other.txt"), "x\n");
        gui::FoundFilesDialog found(tree.path(), "ab*", app.documents.settings);
        found.search();
        QCOMPARE(found.list()->count(), 2);
        // Row 1 is the nested file, which pins down the order the search lists its matches in.
        found.list()->setCurrentRow(1);
        QCOMPARE(found.chosenPath(), tree.filePath("sub/deeper/abc.txt"));
        QCOMPARE(found.preview()->toPlainText(), QString("found text\n"));
    }

    void newDocumentFromATemplate() {
        gui::MainWindow* main = startEditor();
        QVERIFY(main);
        const std::string folder = home.path().toStdString() + "/";
        // Two templates for the .txt type, which the template dialog step expects to list.
        writeAll(home.filePath("TML$Memo.txt"), "memo\n");
        writeAll(home.filePath("TML$Letter.txt"), "Dear ...\n");
        // The generic type "*.txt;*.*": the chooser's ".txt", then the template "Letter".
        ModalAnswers answers({[](QWidget* w) {
                                  auto* chooser = qobject_cast<gui::TypeChooserDialog*>(w);
                                  QVERIFY(chooser);
                                  QCOMPARE(chooser->buttons().size(), size_t(2));
                                  QCOMPARE(chooser->buttons()[1]->text(), QString(".*"));
                                  chooser->buttons()[0]->click();
                              },
                              [](QWidget* w) {
                                  auto* templates = qobject_cast<gui::TemplateDialog*>(w);
                                  QVERIFY(templates);
                                  QCOMPARE(templates->list()->count(), 2);
                                  const auto found = templates->list()->findItems("Letter", Qt::MatchExactly);
                                  QCOMPARE(found.size(), 1);
                                  templates->list()->setCurrentItem(found.first());
                                  templates->accept();
                              }});
        // The steps expect the type chooser first and then the template dialog.
        main->router().executeById(commands::commandFromNumber(147));
        QVERIFY(answers.allAnswered());
        gui::DocumentWindow* w = activeDocument(main);
        QVERIFY(w);
        Document& doc = w->document();
        QCOMPARE(lineText(doc, 0), std::string("Dear ..."));
        // The new document copies the template's text but has no path, so saving it cannot
        // overwrite the template.
        QVERIFY(doc.path().empty());
        QCOMPARE(doc.typeExtension, std::string(".txt"));
        QVERIFY(QString::fromStdString(doc.name()).startsWith("Letter"));
        QVERIFY(QString::fromStdString(doc.name()).endsWith(".txt"));
        // Either nothing was recorded in the history or its newest entry is not a template file.
        QVERIFY(main->recentFiles().entries().empty() ||
                main->recentFiles().entries().front().find("TML$") == std::string::npos);
    }
};

int main(int argc, char** argv) {
    // Set before QApplication is built so the offscreen platform plugin is chosen and no display
    // is needed; this is why main is written out here instead of using QTEST_MAIN.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication a(argc, argv);
    FileDialogTest t;
    return QTest::qExec(&t, argc, argv);
}

#include "file_dialog_test.moc"
