// The edit widget's address popup and commands (open, select, copy, cut), the
// horizontal scroll bar and clicks on the ruler, offscreen.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>
#include <QBackingStore>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "core/frame/app_context.h"
#include "core/document/document.h"
#include "core/view/edit_view.h"
#include "gui/view/edit_widget.h"
#include "tests/support/gui_documents.h"

using namespace tirn;

namespace {

using commands::CommandId;

// Members are destroyed in reverse order, so the widget goes before the settings and view it was
// built on, and the view before its document.
struct Shown {
    std::unique_ptr<Document> doc;
    std::unique_ptr<view::EditView> view;
    AppSettings settings;   // the widget's editing settings
    std::unique_ptr<gui::EditWidget> widget;

    // Each string becomes one document line, wrap sets the document's wrap column, and hScrollBar
    // and rollTimer go into the view options before the view is built from them.
    Shown(const std::vector<std::string>& lines, int wrap, bool hScrollBar = false, int rollTimer = 101) {
        doc = std::make_unique<Document>();
        doc->initialise();
        doc->editing.wrapColumn = wrap;
        for (const std::string& l : lines) doc->lines().appendText(l);
        view::ViewOptions o = view::ViewOptions::defaults(false);
        o.hScrollBar = hScrollBar;
        o.rollTimer = rollTimer;
        view = std::make_unique<view::EditView>(*doc, o, false);
        widget = std::make_unique<gui::EditWidget>(*view, settings);
        widget->resize(420, 260);
        widget->show();
    }
    // Drops the last character of the stored text, so the comparisons see each line without its
    // terminator.
    std::string line(size_t n) const {
        std::string_view t = doc->lines().lineAt(n)->text();
        return std::string(t.substr(0, t.size() - 1));
    }
    // Aims two pixels into the column and four pixels into the text row, counting past the ruler
    // rows; with one ruler row of height 16, row 0 gives y = 20.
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
        QVERIFY(s.widget->executeCommand(CommandId::UrlSelect));
        QCOMPARE(s.view->selectedLineText(), std::string("http://a.b/c"));

        QGuiApplication::clipboard()->clear();
        s.view->goTo(0, 5);
        QVERIFY(s.widget->executeCommand(CommandId::UrlCopy));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("http://a.b/c"));
        QCOMPARE(s.line(0), std::string("see http://a.b/c now"));

        QGuiApplication::clipboard()->clear();
        s.view->goTo(0, 10);
        // Cutting removes all twelve characters of the address and leaves the two spaces that
        // surrounded it, as "see  now" shows.
        QVERIFY(s.widget->executeCommand(CommandId::UrlCut));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("http://a.b/c"));
        QCOMPARE(s.line(0), std::string("see  now"));
        // A single Undo restores the whole line, so the cut counts as one undo step.
        QVERIFY(s.widget->executeCommand(CommandId::Undo));
        QCOMPARE(s.line(0), std::string("see http://a.b/c now"));

        // Not on an address: copy and cut leave the clipboard and the text alone.
        QGuiApplication::clipboard()->setText("kept");
        s.view->goTo(1, 0);
        s.widget->executeCommand(CommandId::UrlCut);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
        QCOMPARE(s.line(1), std::string("x"));
    }

    void rightClickOnAnAddressOffersOpenAndSelect() {
        Shown s({"see http://a.b/c now"}, 60);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        QStringList items;
        // The timer runs while the context menu is showing; if no popup is active nothing is
        // recorded, and the list comparison below fails.
        QTimer::singleShot(50, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* a : menu->actions()) items << a->text();
            menu->actions().at(1)->trigger();   // "&Select"
            menu->close();
        });
        // Column 9 lies inside the address, so the menu offers the address items.
        const QPoint at = s.pointOf(9, 0);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, s.widget->viewport()->mapToGlobal(at));
        QApplication::sendEvent(s.widget->viewport(), &e);
        QCOMPARE(items, QStringList({"&Open", "&Select"}));
        QCOMPARE(s.view->selectedLineText(), std::string("http://a.b/c"));
    }

    // Uses the real main window, because the click is routed through its key dispatcher.
    void rightClickElsewhereIsTheRightButtonKeyOfTheKeyTable() {
        testing::GuiDocuments g;
        gui::DocumentWindow* w = g.open("a.txt", "plain text here\n");
        QVERIFY(w);
        QWidget* viewport = w->editWidget()->viewport();
        // One row height plus four pixels down and column 3 puts the click on plain text with no
        // address.
        const QPoint at(w->view().xForColumn(3) + 2, w->view().metrics().rowHeight + 4);
        QContextMenuEvent e(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QApplication::sendEvent(viewport, &e);
        QCOMPARE(g.window.keyDispatcher().lastKeyCode(), uint8_t(2));   // RBtn
    }

    void horizontalScrollBarMovesTheTextAndFollowsTheCaret() {
        // A single 100-character line with wrap column 100 never wraps, so only horizontal
        // scrolling can show its end; the third argument turns the bar on.
        Shown s({std::string(100, 'a'), "b"}, 100, true);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        QScrollBar* bar = s.widget->horizontalScrollBar();
        QVERIFY(bar->isVisible());
        // The bar's maximum mirrors the view's horizontal range, and one page step is the number
        // of visible columns.
        QCOMPARE(bar->maximum(), s.view->horizontalRange().maximum);
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->pageStep(), s.view->visibleColumns());
        bar->setValue(30);
        QCOMPARE(s.view->horizontalScroll(), 30);
        QCOMPARE(s.view->caret().offset, size_t(0));   // the caret stays on its text
        s.widget->executeCommand(CommandId::EndLine);   // the view follows the caret
        QCOMPARE(bar->value(), s.view->horizontalScroll());
        // With 40 visible columns the scroll is 61, so columns 61 to 100 show and the caret after
        // the last 'a' sits in the last visible column.
        QCOMPARE(s.view->horizontalScroll(), 100 - s.view->visibleColumns() + 1);   // the caret on the line end
        // Without the setting there is no bar.
        view::ViewOptions o = s.view->options();
        o.hScrollBar = false;
        s.view->setOptions(o);
        // Changing the options alone does not touch the widget; applyViewOptions is what hides the
        // bar.
        s.widget->applyViewOptions();
        QVERIFY(!bar->isVisible());
    }

    void rulerClickSetsTheAutoFormatColumnAndAsksForReformatting() {
        Shown s({"abc def ghi"}, 60);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        int reformatAt = -1;
        s.widget->onAutoSplitColumnSet = [&](int column) { reformatAt = column; };
        QTest::qWait(250);   // clicks right after the focus came only activate
        // Four pixels down is within the ruler, so the click sets the column instead of moving the
        // caret.
        const QPoint ruler(s.view->xForColumn(20), 4);
        QTest::mouseClick(s.widget->viewport(), Qt::LeftButton, {}, ruler);
        QCOMPARE(s.view->autoSplitColumn(), 20);
        QCOMPARE(reformatAt, -1);   // no selection: nothing to re-format
        s.view->selectAll();
        QTest::mouseClick(s.widget->viewport(), Qt::LeftButton, {}, QPoint(s.view->xForColumn(30), 4));
        QCOMPARE(s.view->autoSplitColumn(), 30);
        // With a selection the callback gets the new column, so the selected text can be
        // re-formatted at it.
        QCOMPARE(reformatAt, 30);
        QVERIFY(s.view->selection().active);   // the ruler does not touch the selection
    }

    // Rolling up starts at top row 0 and ends at 1; rolling down starts at 10 and ends at 9.
    void slowScrollRollsAndGlidesBetweenRows_data() {
        QTest::addColumn<CommandId>("command");
        QTest::addColumn<int>("startTop");
        QTest::addColumn<int>("rolledTop");
        QTest::newRow("SlowRlup") << CommandId::SlowRlup << 0 << 1;
        QTest::newRow("SlowRldn") << CommandId::SlowRldn << 10 << 9;
    }

    void slowScrollRollsAndGlidesBetweenRows() {
        QFETCH(CommandId, command);
        QFETCH(int, startTop);
        QFETCH(int, rolledTop);
        std::vector<std::string> lines;
        // Every line is shorter than the wrap column of 60, so each row number equals its line
        // number.
        for (int i = 0; i < 200; ++i) lines.push_back("line " + std::to_string(i) + " of the slow scroll");
        Shown s(lines, 60, false, 1000);   // a row a second: each glide step takes a while
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        // The caret starts five rows below the top row, giving it a window row to keep through the
        // roll.
        s.view->goTo(size_t(startTop + 5), 0);
        s.view->scrollToRowNumber(startTop);
        // Painting before the command makes the glide start from a window that has already been
        // drawn.
        s.widget->viewport()->update();
        QApplication::processEvents();
        const int caretRow = s.view->caretWindowRow();
        QVERIFY(s.widget->executeCommand(command));
        // The top row number reaches its target at once, while the pixels are still gliding; the
        // sampling below relies on that.
        QTRY_COMPARE_WITH_TIMEOUT(s.view->topRowNumber(), int64_t(rolledTop), 3000);
        QCOMPARE(s.view->caretWindowRow(), caretRow);   // the caret keeps its window row
        // Part-way through the glide the window holds the moved pixels; they
        // must agree with the rows drawn afresh at the same offset. Updates reach
        // the window a few milliseconds late, so a few samples are taken while the
        // glide (about a second) runs.
        QElapsedTimer gliding;
        gliding.start();
        bool agreed = false;
        while (!agreed && gliding.elapsed() < 500) {
            QTest::qWait(15);
            // On the offscreen platform the backing store is an image, which holds what the window
            // actually shows.
            QPaintDevice* device = s.widget->backingStore()->paintDevice();
            QVERIFY(device && device->devType() == QInternal::Image);
            const QRect area(s.widget->viewport()->mapTo(s.widget->window(), QPoint(0, 0)),
                             s.widget->viewport()->size());
            // The window pixels under the viewport are cut out and converted to the same format as
            // the fresh grab, so they can be compared pixel by pixel.
            const QImage onScreen = static_cast<QImage*>(device)->copy(area).convertToFormat(QImage::Format_RGB32);
            const QImage fresh = s.widget->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QCOMPARE(onScreen.size(), fresh.size());
            int differing = 0;
            // Right of the margin's caret-line pointer and of a caret at column 0.
            for (int y = s.view->metrics().rowHeight; y < fresh.height(); ++y)
                for (int x = s.view->metrics().textLeft() + 2; x < fresh.width(); ++x)
                    if (onScreen.pixel(x, y) != fresh.pixel(x, y)) ++differing;
            agreed = differing == 0;
        }
        QVERIFY(agreed);
        QVERIFY(gliding.elapsed() < 700);   // still mid-glide, not merely settled
        QVERIFY(s.widget->executeCommand(CommandId::RollRight));   // any command stops it (nothing to do)
        // Waiting past one glide step shows that the top row stays where the roll left it.
        QTest::qWait(1200);
        QCOMPARE(s.view->topRowNumber(), int64_t(rolledTop));
    }
};

QTEST_MAIN(ViewUrlScrollTest)
#include "view_url_scroll_test.moc"
