// While a long search or replace runs: input to the application is dropped,
// except Escape and Pause/Break, which ask the work to stop.
#pragma once

#include <QObject>

namespace tirn::gui {

class StopFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application for its lifetime and shows a wait cursor.
    StopFilter();
    ~StopFilter() override;
    // Lets the window repaint and take the keys; true once Escape was pressed.
    bool poll();
    // Input goes through again while a question is asked.
    void suspend();
    void resume();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool stop_ = false;
    bool installed_ = false;
};

}  // namespace tirn::gui
