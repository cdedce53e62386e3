// The start-up script of /A: which file a name means, a run that shows its
// message boxes through the host, and errors reported instead of run.
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

#include "core/app/string_table.h"
#include "core/script/script_runner.h"
#include "gui/app/startup_script.h"
#include "tests/support/fake_host.h"

using namespace tirn;

namespace {

void write(const QString& path, const std::string& text) { std::ofstream(path.toStdString()) << text; }

// Joins the shown texts with "|": boxes "cwd" then "user" give "cwd|user", and a single box gives
// its text alone.
std::string shownTexts(const testing::FakeHost& host) {
    std::string all;
    for (const auto& s : host.shown) all += (all.empty() ? "" : "|") + s.text;
    return all;
}

}  // namespace

class StartupScriptTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function and every data row; dir_ lives as long as the
    // object, so files from earlier rows stay, and mkdir on an existing folder is ignored.
    void init() {
        QVERIFY(dir_.isValid());
        QDir(dir_.path()).mkdir("user");
        QDir(dir_.path()).mkdir("prog");
        QDir(dir_.path()).mkdir("cwd");
        // Search order after the current folder: user data first, then the program folder, each
        // with a trailing slash.
        folders_ = {(dir_.path() + "/user/").toStdString(), (dir_.path() + "/prog/").toStdString()};
        QDir::setCurrent(dir_.path() + "/cwd");
    }

    void nameFindsTheScriptAndItRuns_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // A bare name in the current folder is that file, as on any command line.
        QTest::newRow("current folder first") << "hello" << "cwd";
        QTest::newRow("then the user data folder") << "only_user" << "user";
        // The name is given with a lower-case extension while the file is written as .TNS, and the
        // row still expects the program folder's script.
        QTest::newRow("then the program folder") << "only_prog.tns" << "prog";
        // A path relative to the current folder reaches the program folder directly.
        QTest::newRow("a path") << "../prog/only_prog" << "prog";
    }
    void nameFindsTheScriptAndItRuns() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        // hello exists in both cwd and user, so the first row expects "cwd" and so proves the
        // current folder is searched first.
        write(dir_.path() + "/cwd/hello.TNS", "Main()\nMsgBox(\"cwd\", \"Start\", 0)\nEnd\n");
        write(dir_.path() + "/user/hello.TNS", "Main()\nMsgBox(\"user\", \"Start\", 0)\nEnd\n");
        write(dir_.path() + "/user/only_user.TNS", "Main()\nMsgBox(\"user\", \"Start\", 0)\nEnd\n");
        write(dir_.path() + "/prog/only_prog.TNS", "Main()\nMsgBox(\"prog\", \"Start\", 0)\nEnd\n");
        testing::FakeHost host;
        script::ScriptShared shared;
        const auto end = gui::runScriptFileOnce(name.toStdString(), runner(host, shared));
        QVERIFY(end.has_value());
        QCOMPARE(int(*end), int(script::RunEnd::Finished));
        QCOMPARE(QString::fromStdString(shownTexts(host)), shown);
        QCOMPARE(QString::fromStdString(host.shown.at(0).caption), QString("Start"));
        // The shared running flag is cleared again once the run ends.
        QVERIFY(!shared.running);
    }

    void errorsAreShownAndNothingRuns() {
        testing::FakeHost host;
        script::ScriptShared shared;
        // A file that is not there and a source that does not compile: one
        // message each, captioned as script errors are.
        QVERIFY(!gui::runScriptFileOnce("missing", runner(host, shared)));
        write(dir_.path() + "/cwd/bad.TNS", "Main()\nMsgBox(\"never\"\nEnd\n");
        // The unclosed MsgBox does not compile; the later check that "never" is in no message
        // shows none of it ran.
        QVERIFY(!gui::runScriptFileOnce("bad", runner(host, shared)));
        QCOMPARE(int(host.shown.size()), 2);
        for (const auto& s : host.shown) {
            QCOMPARE(QString::fromStdString(s.caption), QString("Tirn Script"));
            QVERIFY(s.text.find("never") == std::string::npos);
        }
        // A run that stops (dividing by zero) reports it and ends as stopped.
        host.shown.clear();
        // z is declared but never given a value, so 1 / z divides by zero; "after" must never be
        // shown.
        write(dir_.path() + "/cwd/stops.TNS", "Main()\nDim z\nMsgBox(Str(1 / z))\nMsgBox(\"after\")\nEnd\n");
        const auto end = gui::runScriptFileOnce("stops", runner(host, shared));
        QVERIFY(end.has_value());
        QVERIFY(*end != script::RunEnd::Finished);
        QCOMPARE(int(host.shown.size()), 1);
        QVERIFY(host.shown[0].text != "after");
        QVERIFY(!shared.running);
    }

    void aRunningScriptIsNotInterrupted() {
        write(dir_.path() + "/cwd/hello.TNS", "Main()\nMsgBox(\"cwd\")\nEnd\n");
        testing::FakeHost host;
        script::ScriptShared shared;
        // Another script is marked as running, so the call must refuse without showing anything.
        shared.running = true;
        QVERIFY(!gui::runScriptFileOnce("hello", runner(host, shared)));
        QVERIFY(host.shown.empty());
    }

private:
    // Each call replaces runner_, destroying the previous runner; the returned reference stays
    // valid until the next call.
    script::ScriptRunner& runner(Host& host, script::ScriptShared& shared) {
        runner_ = std::make_unique<script::ScriptRunner>(host, shared, folders_, 1252);
        return *runner_;
    }
    QTemporaryDir dir_;
    std::unique_ptr<script::ScriptRunner> runner_;
    script::ScriptFolders folders_;
};

QTEST_MAIN(StartupScriptTest)
#include "startup_script_test.moc"
