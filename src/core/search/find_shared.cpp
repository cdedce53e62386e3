// Requests into the shared find and replace objects.
#include "core/search/find_shared.h"

namespace tirn::search {
namespace {
// Accepts the letter as passed or its lower-case form, so for 'N' either "N" or "n" among the
// option letters counts.
bool hasLetter(const std::string& letters, char c) {
    return letters.find(c) != std::string::npos || letters.find(char(c - 'A' + 'a')) != std::string::npos;
}
}  // namespace

void applyFindRequest(FindShared& shared, const FindRequest& request, bool forward) {
    shared.findPattern = request.pattern;
    shared.findOptions = parseOptions(request.letters);
    // Set after parsing, so the direction always comes from the caller and overrides whatever
    // parsing left in it.
    shared.findOptions.forward = forward;
    shared.markAll = hasLetter(request.letters, 'N');
}

void applyReplaceRequest(FindShared& shared, const FindRequest& request) {
    shared.replacePattern = request.pattern;
    shared.replacement = request.replacement;
    shared.replaceOptions = parseOptions(request.letters);
    shared.replaceAll = hasLetter(request.letters, 'N');
}

}  // namespace tirn::search
