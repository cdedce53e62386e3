// What find and replace share between all windows for the whole run: the find
// and replace objects (pattern as typed, in UTF-8, with its options), the
// replacement, the continuation state, and the command parameters that
// scripts and macros fill to run a command without its dialog.
#pragma once

#include <optional>
#include <string>

#include "core/search/search_options.h"

namespace tirn::search {

// The parameters of one find or replace command, as a dialog or a script gives them.
struct FindRequest {
    std::string pattern;      // UTF-8, as typed (escapes not yet decoded)
    std::string replacement;  // UTF-8, escapes not yet decoded (replace only)
    std::string letters;      // option letters; "N": mark all (find), replace all (replace)
};

struct FindShared {
    // The find object: find, find next and previous.
    std::string findPattern;
    SearchOptions findOptions;
    bool markAll = false;
    // The replace object and its replacement: replace and replace again.
    std::string replacePattern;
    SearchOptions replaceOptions;
    std::string replacement;
    bool replaceAll = false;

    // 0 none, 1 restarted from the top for find next, 2 from the bottom for find previous.
    int wrapped = 0;
    // Set by GetWord: the next find, replace or find-in-files dialog keeps the pattern.
    bool wordTaken = false;
    // The document where the current find or replace began (continuation into other windows).
    const void* startDocument = nullptr;

    // Filled by a script or a macro: the next find (replace) command takes
    // these instead of opening its dialog, once.
    std::optional<FindRequest> pendingFind, pendingReplace;
    // The same for find in files: pattern (UTF-8), start folder, file masks
    // and option letters.
    struct GrepRequest {
        std::string pattern, folder, masks, letters;
    };
    std::optional<GrepRequest> pendingGrep;
};

// Takes a request into the find (or replace) object: pattern, replacement and options.
void applyFindRequest(FindShared& shared, const FindRequest& request, bool forward);
void applyReplaceRequest(FindShared& shared, const FindRequest& request);

}  // namespace tirn::search
