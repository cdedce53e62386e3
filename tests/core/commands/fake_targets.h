// Recording command targets for the command tests: a view and a frame that
// log every id they receive.
#pragma once

#include <vector>

#include "core/commands/command_target.h"

namespace tirn::commands::testing {

struct RecordingView : CommandTarget {
    std::vector<CommandId> ran;
    bool executeCommand(CommandId id) override {
        ran.push_back(id);
        return true;
    }
};

struct RecordingFrame : FrameTarget {
    std::vector<CommandId> ran;
    CommandTarget* view = nullptr;
    int commits = 0;
    bool closeOnExit = true;
    bool closed = false;
    bool executeCommand(CommandId id) override {
        ran.push_back(id);
        if (id == CommandId::AppExit && closeOnExit) closed = true;
        return true;
    }
    CommandTarget* activeView() override { return view; }
    void commitActiveLine() override { ++commits; }
    bool isClosed() const override { return closed; }
    std::vector<CommandId> unavailable;
    void reportUnavailable(CommandId id) override { unavailable.push_back(id); }
};

}  // namespace tirn::commands::testing
