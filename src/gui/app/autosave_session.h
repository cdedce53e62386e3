// Auto-save while the editor runs: copies of the open documents after a quiet
// spell (or on AutoBackupByHand), and at start the recovery of an earlier run's copies.
#pragma once

#include <QObject>
#include <cstdint>
#include <string>

#include "core/app/userdata/auto_save.h"

namespace tirn::startup {
class UntitledCounter;
}

namespace tirn {
struct AppContext;
}

namespace tirn::gui {

class MainWindow;

class AutoSaveSession : public QObject {
public:
    // Watches the application's input and the window's clock from now on.
    AutoSaveSession(MainWindow& window, AppContext& context, startup::UntitledCounter& untitled,
                    std::string dataFolder);

    // Offers the copies another run left and opens the chosen ones as
    // modified documents; the number opened.
    int recoverAutoSaved();
    // Takes this run's recovery id; copies are written from then on.
    void startClock();
    // One pass over the open documents.
    void autoSaveNow();
    // At exit: this run's copies are deleted.
    void stop();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void tick();

    MainWindow& window_;
    AppContext& context_;
    startup::UntitledCounter& untitled_;
    std::string dataFolder_;
    userdata::AutoSaver autoSaver_;
    int64_t lastActivityMs_ = 0;
};

}  // namespace tirn::gui
