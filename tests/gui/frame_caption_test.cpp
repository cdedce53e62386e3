// The main window's caption names the active document once, as "Tirn - [name]",
// also while the document's window is maximised and its title changes.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "core/frame/app_context.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

class FrameCaptionTest : public QObject {
    Q_OBJECT
private slots:
    void maximisedDocumentIsNamedOnce() {
        testing::GuiDocuments g;
        gui::DocumentWindow* doc = g.open("a.txt", "a\n");
        QVERIFY(doc);
        auto* sub = qobject_cast<QMdiSubWindow*>(doc->parentWidget());
        QVERIFY(sub);
        sub->showMaximized();
        QTRY_COMPARE(g.window.windowTitle(), QString("Tirn - [a.txt]"));
        doc->document().setModified(true);
        QTRY_COMPARE(g.window.windowTitle(), QString("Tirn - [a.txt*]"));
        QTest::qWait(50);   // nothing else rewrites it afterwards
        QCOMPARE(g.window.windowTitle(), QString("Tirn - [a.txt*]"));
        sub->showNormal();
        QTRY_COMPARE(g.window.windowTitle(), QString("Tirn - [a.txt*]"));
    }
};

QTEST_MAIN(FrameCaptionTest)
#include "frame_caption_test.moc"
