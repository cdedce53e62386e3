// Names of the work copies Save Work & Exit makes of untitled documents, and
// the title a copy gives back when the workspace is restored.
#pragma once

#include <functional>
#include <string>

namespace tirn::startup {

// A file name in the user data folder for the work copy of an untitled
// document titled `title` ("*" and "<R>" already removed). Each copy gets a
// name of its own: "Untitled1.txt" and "Untitled12.txt" no longer collide.
// `taken` tells whether a name is already used.
std::string workCopyName(const std::string& title, const std::function<bool(const std::string&)>& taken);

struct RestoredTitle {
    std::string title;
    int untitledNumber = 0;   // the number in the title; raises the untitled counter
};
// The title a work copy's file name gives back.
RestoredTitle titleFromWorkCopy(const std::string& fileName);

}  // namespace tirn::startup
