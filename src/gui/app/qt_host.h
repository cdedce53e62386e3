// The core's host interface answered with Qt: message boxes and the bell.
#pragma once

#include "core/host.h"

class QWidget;

namespace tirn::gui {

class QtHost : public Host {
public:
    explicit QtHost(QWidget* parentWindow = nullptr) : parent_(parentWindow) {}
    void setParentWindow(QWidget* w) { parent_ = w; }

    int messageBox(std::string_view text, std::string_view caption, unsigned style) override;
    void beep() override;

private:
    QWidget* parent_;
};

}  // namespace tirn::gui
