// The settings at start-up with Qt: the INI in TIRNHOME decides the language
// and the colours, the exit keys are written back, an unwritable folder is
// reported once; stored Windows font faces resolve to installed fonts.
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <iterator>

#include "core/frame/app_context.h"
#include "core/app/ansi_text.h"
#include "core/app/data_folder.h"
#include "core/app/settings_store.h"
#include "core/app/string_table.h"
#include "core/platform/system_locale.h"
#include "gui/app/qt_translations.h"
#include "gui/app/editor_app.h"
#include "gui/app/font_resolver.h"
#include "tests/support/fake_host.h"

using namespace tirn;

namespace {
// Reads in binary so the bytes come back exactly as written; a file that cannot be opened gives an
// empty string.
std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}  // namespace

// One AppContext serves every slot, so each slot puts app.settings back to AppSettings() before it
// returns and the next slot starts from defaults.
class SettingsStartupTest : public QObject {
    Q_OBJECT
    AppContext app;   // this test's own editor context
private slots:
    void languageAndColoursComeFromTheIni() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // TIRNHOME is set before startSettings, which takes the data folder from it.
        qputenv("TIRNHOME", dir.path().toUtf8());
        const std::string ini = dataFilePath(dir.path().toStdString(), runningProgramPath(), DataFile::Ini);
        // The leading "; mine" line is checked after the write-back: a user's own lines must
        // survive the rewrite at the very start of the file.
        std::ofstream(ini) << "; mine\n[Settings]\nLanguage=1\nAccRpt=12\n[Colors]\nTextColor=000 000 000\n";

        testing::FakeHost host;
        const SystemLocale western{false, 1252};
        // The system locale is western, code page 1252, yet Language=1 must give Japanese, so the
        // INI wins over the locale; the returned folder ends with a slash.
        QCOMPARE(QString::fromStdString(gui::startSettings(app, host, western)), dir.path() + "/");
        QCOMPARE(currentLanguage(), UiLanguage::Japanese);
        // Qt's own buttons speak the interface's language too.
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8("はい(&Y)"));
        QCOMPARE(app.settings.AccRpt, 12);
        const QColor text = QApplication::palette().color(QPalette::Text);
        // The stored text colour is compared with the Text role of the application palette, so the
        // colour read from the INI must reach that palette.
        QCOMPARE(app.settings.TextColor, rgb(text.red(), text.green(), text.blue()));
        // A writable folder produces no message.
        QVERIFY(host.shown.empty());

        // A value changed after start-up must appear in the file once finishSettings writes it
        // back.
        app.settings.RollTimer = 55;
        gui::finishSettings(app);
        const std::string written = readWhole(ini);
        QVERIFY(written.find("; mine\n") == 0);
        QVERIFY(written.find("RollTimer=55") != std::string::npos);
        QVERIFY(written.find("AccRpt=12") != std::string::npos);
        // Later slots expect English, and the translate check that follows shows Qt's translations
        // are taken off again.
        setCurrentLanguage(UiLanguage::English);
        gui::useQtTranslations(UiLanguage::English);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString("&Yes"));
        app.settings = AppSettings();
    }

    void unwritableFolderIsReportedOnce() {
        QTemporaryDir dir;
        // A plain file where the folder should be: no folder can be made there, root or not.
        const QString blocker = dir.filePath("blocker");
        std::ofstream(blocker.toStdString()) << "x";
        // TIRNHOME points below a plain file, so the folder can never be created.
        qputenv("TIRNHOME", (blocker + "/tirn").toUtf8());
        testing::FakeHost host;
        gui::startSettings(app, host, SystemLocale{false, 1252});
        // Exactly one message, and it names the folder that failed.
        QCOMPARE(host.shown.size(), size_t(1));
        QVERIFY(QString::fromStdString(host.shown[0].text).contains("blocker/tirn/"));
        gui::finishSettings(app);  // fails again, quietly: the editor goes on
        QCOMPARE(host.shown.size(), size_t(1));
        app.settings = AppSettings();
        // The host is a local that ends with this slot, so the store is detached from it.
        app.store.setHost(nullptr);
    }

    void windowsFacesResolveToInstalledFonts() {
        const FontSpec fixedSys{"FixedSys", 18, 1};
        // The resolved family must be fixed pitch; its name is printed if the check fails.
        const QString mono = gui::resolveFontFamily(fixedSys, gui::FontRole::Text, 1252);
        QVERIFY(!mono.isEmpty());
        QVERIFY2(QFontInfo(QFont(mono)).fixedPitch(), qPrintable(mono));
        QCOMPARE(fixedSys.face, std::string("FixedSys"));  // the stored name is never rewritten

        // The face is stored as code page 932 bytes, as a Windows INI holds it, and must resolve
        // to a family with the Japanese writing system.
        const FontSpec gothic{utf8ToAnsi("ＭＳ ゴシック", 932), 18, 1};
        const QString ja = gui::resolveFontFamily(gothic, gui::FontRole::Print, 932);
        QVERIFY2(QFontDatabase::writingSystems(ja).contains(QFontDatabase::Japanese), qPrintable(ja));

        const QStringList families = QFontDatabase::families();
        // Only when fonts are installed: an installed family name resolves to itself.
        if (!families.isEmpty()) {
            const FontSpec installed{families.first().toStdString(), 12, 1};
            QCOMPARE(gui::resolveFontFamily(installed, gui::FontRole::Text, 1252), families.first());
        }
        // An empty face falls back to the application font's family.
        QCOMPARE(gui::resolveFontFamily({"", 0, 1}, gui::FontRole::StatusBar, 1252),
                 QApplication::font().family());
        // The stored height 18 becomes the pixel size.
        QCOMPARE(gui::resolveFont(fixedSys, gui::FontRole::Text, 1252).pixelSize(), 18);
        // The smallest int height, whose negation would overflow, must come out as 512 pixels.
        QCOMPARE(gui::resolveFont({"FixedSys", -2147483647 - 1, 1}, gui::FontRole::Text, 1252).pixelSize(), 512);
    }
};

// QTEST_MAIN creates the QApplication that the palette, font and translation checks need.
QTEST_MAIN(SettingsStartupTest)
#include "settings_startup_test.moc"
