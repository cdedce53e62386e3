// The main window starts, shows its bars and closes cleanly.
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QtTest>

#include "core/frame/app_context.h"
#include "core/app/string_table.h"
#include "gui/frame/main_window.h"

using namespace tirn;

class MainWindowTest : public QObject {
    Q_OBJECT
    AppContext app;   // this test's own editor context
private slots:
    // Triggering the Exit action must hide the window, which shows that closing ran to completion.
    void showsMdiMenuAndStatusBar() {
        setCurrentLanguage(UiLanguage::English);
        gui::MainWindow w(app);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Tirn"));
        QVERIFY(w.findChild<QMdiArea*>("MdiArea"));
        QVERIFY(w.statusBar()->isVisible());
        auto* exit = w.findChild<QAction*>("ExitAction");
        QVERIFY(exit);
        QCOMPARE(exit->text(), QString("E&xit"));
        exit->trigger();
        QVERIFY(!w.isVisible());
    }

    void japaneseMenus() {
        setCurrentLanguage(UiLanguage::Japanese);
        gui::MainWindow w(app);
        const auto menus = w.menuBar()->actions();
        QVERIFY(!menus.isEmpty());
        QCOMPARE(menus.first()->text(), QString::fromUtf8("ファイル(&F)"));
        // The language is a process-wide setting, so it is put back to English for whatever runs
        // after this.
        setCurrentLanguage(UiLanguage::English);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
