// A scripted host for core tests: records every message box and answers
// from a queue (IdOk / the first button when the queue is empty).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"

namespace tirn::testing {

class FakeHost : public Host {
public:
    struct Shown {
        std::string text, caption;
        unsigned style;
    };
    std::vector<Shown> shown;
    std::deque<int> answers;
    int beeps = 0;

    int messageBox(std::string_view text, std::string_view caption, unsigned style) override {
        shown.push_back({std::string(text), std::string(caption), style});
        if (!answers.empty()) {
            int a = answers.front();
            answers.pop_front();
            return a;
        }
        switch (style & 0xF) {
        case MbYesNoCancel: case MbYesNo: return IdYes;
        case MbAbortRetryIgnore: return IdAbort;
        case MbRetryCancel: return IdRetry;
        default: return IdOk;
        }
    }
    void beep() override { ++beeps; }
    int eventsProcessed = 0;
    void processEvents() override { ++eventsProcessed; }

    // Reads of the clipboard's text (the base host's text in memory).
    int clipboardReads = 0;
    std::shared_ptr<const ClipboardOffer> clipboardOffer() override {
        ++clipboardReads;
        return Host::clipboardOffer();
    }

    // File prompts answered from a queue (cancelled when it is empty); the
    // clipboard is the base host's text in memory.
    std::deque<std::string> fileNames;
    std::vector<FilePrompt> prompts;
    std::optional<std::string> promptFileName(FilePrompt kind) override {
        prompts.push_back(kind);
        if (fileNames.empty()) return std::nullopt;
        std::string name = fileNames.front();
        fileNames.pop_front();
        return name;
    }

    // Ctrl+Break: answers true once after breakAfterPolls polls (0: never).
    int breakAfterPolls = 0;
    int breakPolls = 0;
    bool breakRequested() override {
        ++breakPolls;
        return breakAfterPolls > 0 && breakPolls == breakAfterPolls;
    }
};

}  // namespace tirn::testing
