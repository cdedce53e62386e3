// The words a failed save is reported in: each cause of a failed write gets
// its own message, followed by the system's reason.
#pragma once

#include <string>

namespace tirn {

// "Failed to write file." and what `error` (an errno value) means for the user.
std::string writeFailureText(int error);

}  // namespace tirn
