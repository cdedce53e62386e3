// The start-up switches of one command line (`StartOptions`): what /A, /G, /H,
// /J, /K, /M, /P, /R, /T, /V and /W asked for.
#pragma once

#include <string>

#include "core/platform/character_code.h"

namespace tirn::startup {

struct StartOptions {
    std::string script;         // /A: run once start-up has finished
    bool openGrep = false;      // /G
    bool openAsHtml = false;    // /H
    bool jump = false;          // /J given
    int jumpLine = 0;           // 0-based
    int jumpColumn = 0;         // 0-based
    CodeChoice openCode = CodeChoice::Default;  // /KS Ansi, /KE Euc, /KJ Jis, other /K detect
    bool newInstance = false;   // /M
    bool preview = false;       // /P
    bool residentStart = false; // /R
    std::string typeExtension;  // /T
    bool readOnly = false;      // /V
    std::string project;        // /W, with ".prf" added when it has no extension
    bool operator==(const StartOptions&) const = default;
};

}  // namespace tirn::startup
