// Planning how an address is opened.
#include "core/view/address_opening.h"

namespace tirn::view {

std::vector<std::string> splitArguments(std::string_view text) {
    std::vector<std::string> args;
    std::string cur;
    bool quoted = false, have = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            have = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (have) args.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have) args.push_back(cur);
    return args;
}

AddressOpening planAddressOpening(std::string_view address, bool email, std::string_view program) {
    AddressOpening o;
    o.target = std::string(address);
    o.askFirst = address.substr(0, 5) == "file:";
    if (program.find_first_not_of(" \t") == std::string_view::npos) {
        if (email) o.target = "mailto:" + o.target;
        return o;
    }
    // The address goes in as one whole argument, so nothing in it can change
    // what the program is asked to do.
    bool placed = false;
    for (std::string arg : splitArguments(program)) {
        for (size_t at = arg.find("%1"); at != std::string::npos; at = arg.find("%1", at + address.size())) {
            arg.replace(at, 2, address);
            placed = true;
        }
        o.command.push_back(std::move(arg));
    }
    if (!placed) o.command.push_back(std::string(address));
    return o;
}

}  // namespace tirn::view
