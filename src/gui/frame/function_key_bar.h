// The function-key bar: twelve buttons labelled with the commands of F1..F12
// under the modifiers held now, in groups of 4-4-4 or 5-5-2.
#pragma once

#include <QToolBar>
#include <array>

class QToolButton;
class QWidget;

namespace tirn::gui {

class FunctionKeyBar : public QToolBar {
    Q_OBJECT
public:
    explicit FunctionKeyBar(QWidget* parent = nullptr);

    void setLabels(const std::array<QString, 12>& labels);
    void setGrouping(int fkeyMode);
    QToolButton* button(int n) const { return buttons_[size_t(n)]; }
    // The whole label of key n (a narrow button shows it shortened with "...").
    QString label(int n) const { return labels_[size_t(n)]; }
    // Gives button n the pressed look for a moment (commands FunctionKey1..FunctionKey12).
    void flash(int n);

signals:
    void keyPressed(int n);  // 0-based function key

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutButtons();
    void fitLabel(int n);

    std::array<QToolButton*, 12> buttons_{};
    std::array<QString, 12> labels_;
    std::array<QWidget*, 2> gaps_{};
    QWidget* row_ = nullptr;
    int mode_ = 0;
};

}  // namespace tirn::gui
