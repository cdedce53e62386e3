// The edit widget drawn offscreen: what a person would see (line numbers,
// the wrapped-row mark, the selection colour) and clicks and the wheel moving the caret.
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "core/frame/app_context.h"
#include "core/document/document.h"
#include "core/view/edit_view.h"
#include "gui/view/edit_widget.h"

using namespace tirn;

namespace {

struct Shown {
    std::unique_ptr<Document> doc;
    std::unique_ptr<view::EditView> view;
    AppSettings settings;   // the widget's editing settings
    std::unique_ptr<gui::EditWidget> widget;

    explicit Shown(int lines) {
        doc = std::make_unique<Document>();
        doc->initialise();
        doc->characterCode = CharacterCode::Utf8;   // UTF-8 in memory
        doc->editing.wrapColumn = 20;
        doc->lines().appendText("abcdefghijklmnopqrstuvwxyz0123456789");   // wraps after 20 columns
        doc->lines().appendText("日本語の行");
        for (int i = 2; i < lines; ++i) doc->lines().appendText("line " + std::to_string(i + 1));
        view = std::make_unique<view::EditView>(*doc, view::ViewOptions::defaults(false), false);
        widget = std::make_unique<gui::EditWidget>(*view, settings);
        widget->resize(520, 320);
        widget->show();
    }

    // Grabs the viewport's contents drawn afresh.
    QImage grab() { return widget->viewport()->grab().toImage(); }
    // The pixel rectangle of a text row (0 = first row under the ruler).
    QRect rowRect(int row) const {
        const auto& m = view->metrics();
        return QRect(0, (row + m.rulerRows) * m.rowHeight, widget->viewport()->width(), m.rowHeight);
    }
};

// Both bounds are inclusive and are clipped to the image, so a rectangle reaching past the edge
// counts only the pixels inside it.
int countPixels(const QImage& img, const QRect& r, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom() && y < img.height(); ++y)
        for (int x = r.left(); x <= r.right() && x < img.width(); ++x)
            if (test(img.pixelColor(x, y))) ++n;
    return n;
}

}  // namespace

class ViewWidgetTest : public QObject {
    Q_OBJECT
private slots:
    void drawsLineNumbersAndTheWrapMark() {
        Shown s(5);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        const QImage img = s.grab();
        const auto& m = s.view->metrics();
        // The line-number area has its own background and dark-blue digits.
        QCOMPARE(img.pixelColor(1, s.rowRect(0).center().y()), QColor(192, 192, 192));
        const QRect numbers(0, s.rowRect(0).top(), m.lineNumberArea, m.rowHeight);
        // A pixel counts as digit ink when its blue channel exceeds its red by more than 60.
        QVERIFY(countPixels(img, numbers, [](QColor c) { return c.blue() > c.red() + 60; }) > 5);
        // The first line wraps: its first row ends in the grey wrapped-row mark.
        const int markX = s.view->xForColumn(20);
        const QRect mark(markX, s.rowRect(0).top(), m.charWidth, m.rowHeight);
        // Grey means all three channels are equal and lie between 121 and 239, which leaves out
        // both white and black.
        QVERIFY(countPixels(img, mark, [](QColor c) {
            return c.red() == c.green() && c.green() == c.blue() && c.red() < 240 && c.red() > 120;
        }) > 2);
    }

    void selectionIsDrawnInTheTextColour() {
        Shown s(5);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        const auto& m = s.view->metrics();
        // Row 2 shows the second line, because the first line takes rows 0 and 1.
        const QRect text(m.textLeft(), s.rowRect(2).top(), 5 * m.charWidth, m.rowHeight);
        auto dark = [](QColor c) { return c.lightness() < 40; };
        const int before = countPixels(s.grab(), text, dark);
        s.widget->runViewCommand(commands::CommandId::SelectAll);
        QTest::qWait(50);
        const int after = countPixels(s.grab(), text, dark);
        // The selection must darken more than half of the rectangle beyond the dark pixels it had
        // before.
        QVERIFY2(after > before + text.width() * text.height() / 2, qPrintable(QString("%1 -> %2").arg(before).arg(after)));
    }

    void clicksAndTheWheelMoveTheCaret() {
        Shown s(60);
        QVERIFY(QTest::qWaitForWindowExposed(s.widget.get()));
        s.widget->setFocus();
        QTest::qWait(300);   // clicks right after the focus arrives are ignored
        const QPoint at(s.view->xForColumn(3) + 1, s.rowRect(3).center().y());
        QTest::mouseClick(s.widget->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(s.view->caret().lineNo, size_t(2));   // rows: line 1 takes two
        QCOMPARE(s.view->caret().offset, size_t(3));
        const int windowRow = s.view->caretWindowRow();
        // An angle delta of -120 is one wheel notch toward the end of the text.
        QWheelEvent wheel(QPointF(50, 50), s.widget->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(s.widget->viewport(), &wheel);
        // One notch moves the top row by three, and the caret moves with it so that it keeps its
        // window row.
        QCOMPARE(s.view->topRowNumber(), int64_t(3));
        QCOMPARE(s.view->caretWindowRow(), windowRow);
        QCOMPARE(s.widget->verticalScrollBar()->value(), 3);
    }
};

int main(int argc, char** argv) {
    // The platform is set before QApplication is built, since the application picks its platform
    // when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ViewWidgetTest t;
    return QTest::qExec(&t, argc, argv);
}
#include "view_widget_test.moc"
