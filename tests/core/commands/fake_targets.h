// Recording command targets for the command tests: a view and a frame that
// log every id they receive.
#pragma once

#include <vector>

#include "core/commands/command_target.h"

namespace tirn::commands::testing {

struct RecordingView : CommandTarget {
    std::vector<uint16_t> ran;
    bool executeCommand(uint16_t id) override {
        ran.push_back(id);
        return true;
    }
};

struct RecordingFrame : FrameTarget {
    std::vector<uint16_t> ran;
    RecordingView* view = nullptr;
    int commits = 0;
    bool closeOnExit = true;
    bool closed = false;
    bool executeCommand(uint16_t id) override {
        ran.push_back(id);
        if (id == 32793 && closeOnExit) closed = true;
        return true;
    }
    CommandTarget* activeView() override { return view; }
    void commitActiveLine() override { ++commits; }
    bool isClosed() const override { return closed; }
};

}  // namespace tirn::commands::testing
