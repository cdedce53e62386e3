#include "gui/frame/main_window.h"

#include <QAction>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

#include "core/app/string_table.h"
#include "gui/app/qt_text.h"

namespace tirn::gui {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), mdi_(new QMdiArea(this)) {
    setObjectName("MainWindow");
    setWindowTitle(qstr(90001));
    mdi_->setObjectName("MdiArea");
    setCentralWidget(mdi_);
    buildMenus();
    statusBar()->showMessage(qstr(90004));
    resize(900, 640);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(qstr(90002));
    file->setObjectName("FileMenu");
    QAction* exit = file->addAction(qstr(90003));
    exit->setObjectName("ExitAction");
    connect(exit, &QAction::triggered, this, &QWidget::close);
}

}  // namespace tirn::gui
