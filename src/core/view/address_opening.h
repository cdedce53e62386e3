// How an address found in the text is opened: by the program the settings name
// (URLPrg, MailPrg) as an argument list, or by the desktop; never through a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tirn::view {

struct AddressOpening {
    std::string target;               // the address, "mailto:" added for e-mail without a program
    std::vector<std::string> command; // program and arguments; empty: let the desktop open target
    bool askFirst = false;            // a "file:" address runs or shows local files: ask first
};

// `program` is URLPrg for addresses with a scheme, MailPrg for e-mail. In it "%1"
// stands for the address; without "%1" the address is appended as the last argument.
AddressOpening planAddressOpening(std::string_view address, bool email, std::string_view program);

// Splits a program text into arguments at blanks, keeping "quoted parts" together.
std::vector<std::string> splitArguments(std::string_view text);

}  // namespace tirn::view
