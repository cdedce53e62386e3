// The edit widget's address popup and commands (open, select, copy, cut), the
// horizontal scroll bar and clicks on the ruler, offscreen.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "core/document/document.h"
#include "core/view/edit_view.h"
#include "gui/view/edit_widget.h"

using namespace tirn;

namespace {

constexpr uint16_t kUndo = 57643;

struct Shown {
    std::unique_ptr<CVezDoc> doc;
    std::unique_ptr<view::EditView> view;
    std::unique_ptr<gui::EditWidget> widget;

    Shown(const std::vector<std::string>& lines, int wrap, bool hScrollBar = false) {
        doc = std::make_unique<CVezDoc>();
        doc->initialise();
        doc->editing.wrapColumn = wrap;
        for (const std::string& l : lines) doc->lines().appendText(l);
        view::ViewOptions o = view::ViewOptions::defaults(false);
        o.hScrollBar = hScrollBar;
        view = std::make_unique<view::EditView>(*doc, o, false);
        widget = std::make_unique<gui::EditWidget>(*view);
        widget->resize(420, 260);
        widget->show();
    }
    std::string line(size_t n) const {
        std::string_view t = doc->lines().lineAt(n)->text();
        return std::string(t.substr(0, t.size() - 1));
    }
    QPoint pointOf(int column, int row) const {
        return {view->xForColumn(column) + 2, (row + view->metrics().rulerRows) * view->metrics().rowHeight + 4};
    }
};

}  // namespace

class ViewUrlScrollTest : public QObject {
    Q_OBJECT
private slots:
    void addressCommandsSelectCopyAndCutInOneUndoStep() {
        Shown s({"see http://a.b/c now", "x"}, 60);
        s.view->goTo(0, 8);
        QVERIFY(s.widget->executeCommand(gui::EditWidget::CmdUrlSelect));
        QCOMPARE(s.view->selectedLineText(), std::string("http://a.b/c"));

        QGuiApplication::clipboard()->clear();
        s.view->goTo(0, 5);
        QVERIFY(s.widget->executeCommand(gui::EditWidget::CmdUrlCopy));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("http://a.b/c"));
        QCOMPARE(s.line(0), std::string("see http://a.b/c now"));

        QGuiApplication::clipboard()->clear();
        s.view->goTo(0, 10);
        QVERIFY(s.widget->executeCommand(gui::EditWidget::CmdUrlCut));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("http://a.b/c"));
        QCOMPARE(s.line(0), std::string("see  now"));
        QVERIFY(s.widget->executeCommand(kUndo));
        QCOMPARE(s.line(0), std::string("see http://a.b/c now"));

        // Not on an address: copy and cut leave the clipboard and the text alone.
        QGuiApplication::clipboard()->setText("kept");
        s.view->goTo(1, 0);
        s.widget->executeCommand(gui::EditWidget::CmdUrlCut);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
        QCOMPARE(s.line(1), std::string("x"));
    }

    void rightClickOnAnAddressOffersOpenAndSelect() {
        Shown s({"see http://a.b/c now"}, 60);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        QStringList items;
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions()) items << a->text();
            menu->actions().at(1)->trigger();   // "&Select"
            menu->close();
        });
        const QPoint at = s.pointOf(9, 0);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, s.widget->viewport()->mapToGlobal(at));
        QApplication::sendEvent(s.widget->viewport(), &e);
        QCOMPARE(items, QStringList({"&Open", "&Select"}));
        QCOMPARE(s.view->selectedLineText(), std::string("http://a.b/c"));
    }

    void horizontalScrollBarMovesTheTextAndFollowsTheCaret() {
        Shown s({std::string(100, 'a'), "b"}, 100, true);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        QScrollBar* bar = s.widget->horizontalScrollBar();
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->maximum(), s.view->horizontalRange().maximum);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->pageStep(), s.view->visibleColumns());
        bar->setValue(30);
        QCOMPARE(s.view->horizontalScroll(), 30);
        QCOMPARE(s.view->caret().offset, size_t(0));   // the caret stays on its text
        s.widget->executeCommand(58375);   // EndLine: the view follows the caret
        QCOMPARE(bar->value(), s.view->horizontalScroll());
        QCOMPARE(s.view->horizontalScroll(), 100 - s.view->visibleColumns() + 1);   // the caret on the line end
        // Without the setting there is no bar.
        Shown plain({"abc"}, 100);
        QVERIFY(!plain.widget->horizontalScrollBar()->isVisible());
    }

    void rulerClickSetsTheAutoFormatColumnAndAsksForReformatting() {
        Shown s({"abc def ghi"}, 60);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        int reformatAt = -1;
        s.widget->onAutoSplitColumnSet = [&](int column) { reformatAt = column; };
        QTest::qWait(250);   // clicks right after the focus came only activate
        const QPoint ruler(s.view->xForColumn(20), 4);
        QTest::mouseClick(s.widget->viewport(), Qt::LeftButton, {}, ruler);
        QCOMPARE(s.view->autoSplitColumn(), 20);
        QCOMPARE(reformatAt, -1);   // no selection: nothing to re-format
        s.view->selectAll();
        QTest::mouseClick(s.widget->viewport(), Qt::LeftButton, {}, QPoint(s.view->xForColumn(30), 4));
        QCOMPARE(s.view->autoSplitColumn(), 30);
        QCOMPARE(reformatAt, 30);
        QVERIFY(s.view->selection().active);   // the ruler does not touch the selection
    }
};

QTEST_MAIN(ViewUrlScrollTest)
#include "view_url_scroll_test.moc"
