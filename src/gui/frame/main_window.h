// The main window: an MDI area for the documents, the menu bar and the status bar.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace tirn::gui {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }

private:
    void buildMenus();

    QMdiArea* mdi_;
};

}  // namespace tirn::gui
