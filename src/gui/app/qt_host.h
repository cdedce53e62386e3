// The core's host interface answered with Qt: message boxes and the bell.
#pragma once

#include <cstdint>

#include "core/host.h"

class QWidget;

namespace tirn::gui {

class QtHost : public Host {
public:
    explicit QtHost(QWidget* parentWindow = nullptr) : parent_(parentWindow) {}
    void setParentWindow(QWidget* w) { parent_ = w; }

    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
    void beep() override;
    // Ctrl+Break held down; asked at most every 50 ms (each question is a
    // round trip to the display server, and scripts poll often).
    bool breakRequested() override;
    void processEvents() override;

private:
    QWidget* parent_;
    int64_t nextBreakCheckMs_ = 0;
};

}  // namespace tirn::gui
