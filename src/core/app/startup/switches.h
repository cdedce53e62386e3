// Parsing the start-up switches from the front of a command line. Switches are
// "/X" or "-X"; a "/" token is taken as a switch only when it fits the switch
// grammar and no file of that name exists, so "/home/a.txt" stays a file.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/app/startup/start_options.h"

namespace tirn::startup {

using PathExists = std::function<bool(const std::string& path)>;

struct ParsedCommandLine {
    StartOptions options;
    std::vector<std::string> rest;   // the file names after the switches
};

// Parses the arguments (without the program name). `exists` is asked about
// "/" tokens that fit a switch; "--" ends the switches.
ParsedCommandLine parseSwitches(const std::vector<std::string>& args, const PathExists& exists);

// Splits a command line text into names the way the command line always did:
// blanks separate, a name that starts with a double quote runs to the next one.
std::vector<std::string> splitCommandLine(const std::string& text);

}  // namespace tirn::startup
