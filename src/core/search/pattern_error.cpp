// The messages of pattern errors, from the string table.
#include "core/search/pattern_error.h"

#include "core/app/string_table.h"

namespace tirn::search {
namespace {

struct ErrorText {
    PatternError error;
    int id;
};
// Maps each error to a string table id; None has no entry.
constexpr ErrorText kTexts[] = {
    {PatternError::TooLong, 93001},       {PatternError::UnclosedGroup, 93002},
    {PatternError::UnexpectedText, 93003}, {PatternError::UnclosedClass, 93004},
    {PatternError::TooManyStates, 93005},  {PatternError::TooManyDfaStates, 93006},
};

}  // namespace

// Linear search of the table; the matching entry's string is passed to fillIn with `at`.
std::string patternErrorMessage(PatternError error, const std::string& at) {
    for (const ErrorText& t : kTexts)
        if (t.error == error) return fillIn(str(t.id), {at});
    // Reached for None or any error without a table entry, giving an empty message.
    return {};
}

}  // namespace tirn::search
