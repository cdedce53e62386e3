// Layout and labels of the function-key bar.
#include "gui/frame/function_key_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "core/frame/frame_state.h"

namespace tirn::gui {

namespace {
constexpr int kGapPoints = 8;
}

FunctionKeyBar::FunctionKeyBar(QWidget* parent) : QToolBar(parent) {
    setObjectName("FunctionKeyBar");
    setMovable(true);
    setFloatable(false);
    setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    row_ = new QWidget(this);
    // The bar gives its spare width to an expanding widget: the row takes it
    // all and shares it among twelve equal buttons.
    row_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    row_->setMinimumWidth(12 * 24);
    auto* layout = new QHBoxLayout(row_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int n = 0; n < 12; ++n) {
        auto* b = new QToolButton(row_);
        b->setObjectName(QString("FKey%1").arg(n + 1));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, n] { emit keyPressed(n); });
        b->installEventFilter(this);
        buttons_[size_t(n)] = b;
    }
    for (auto& g : gaps_) g = new QWidget(row_);
    addWidget(row_);
    layoutButtons();
}

void FunctionKeyBar::setLabels(const std::array<QString, 12>& labels) {
    labels_ = labels;
    for (int n = 0; n < 12; ++n) {
        buttons_[size_t(n)]->setToolTip(QString("F%1  %2").arg(n + 1).arg(labels[size_t(n)]).trimmed());
        fitLabel(n);
    }
}

void FunctionKeyBar::fitLabel(int n) {
    // Clipped at both sides a long name reads as another word; shortened at
    // its end it stays recognisable, and the tooltip has it whole.
    QToolButton* b = buttons_[size_t(n)];
    const int room = std::max(0, b->width() - 4);  // a little air at each side
    b->setText(b->fontMetrics().elidedText(labels_[size_t(n)], Qt::ElideRight, room));
}

bool FunctionKeyBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        for (int n = 0; n < 12; ++n)
            if (buttons_[size_t(n)] == watched) fitLabel(n);
    return QToolBar::eventFilter(watched, event);
}

void FunctionKeyBar::setGrouping(int fkeyMode) {
    mode_ = fkeyMode;
    layoutButtons();
}

void FunctionKeyBar::flash(int n) {
    if (n < 0 || n >= 12) return;
    QToolButton* b = buttons_[size_t(n)];
    b->setDown(true);
    QTimer::singleShot(150, b, [b] { b->setDown(false); });
}

void FunctionKeyBar::layoutButtons() {
    auto* layout = static_cast<QHBoxLayout*>(row_->layout());
    while (layout->count()) delete layout->takeAt(0);  // the items, not the widgets they hold
    const auto gaps = frame::functionKeyGaps(mode_);
    // Gaps are in points, so they keep their size on a screen of another resolution.
    for (QWidget* g : gaps_) g->setFixedWidth(logicalDpiX() * kGapPoints / 72);
    for (int n = 0; n < 12; ++n) {
        for (size_t g = 0; g < gaps.size(); ++g)
            if (gaps[g] == n) layout->addWidget(gaps_[g]);
        layout->addWidget(buttons_[size_t(n)], 1);
    }
}

}  // namespace tirn::gui
