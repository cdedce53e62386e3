// SHELL: starting a program from a command line split into words (no shell
// reads it), or opening a document with the desktop's opener.
#pragma once

#include <string>

namespace tirn::script::editor {

// The codes SHELL returns, as the scripts written for it expect.
inline constexpr int kShellStarted = 33;
inline constexpr int kShellNotFound = 2;
inline constexpr int kShellRefused = 5;

// Starts `command` (UTF-8) without waiting: a command with a blank in it is a
// program and its arguments (split as the address programs are: blanks
// between words, double quotes around blanks); anything else is a document or
// program name, a document opened with xdg-open in the current folder.
int startShell(const std::string& command);

}  // namespace tirn::script::editor
