// Why a pattern could not be compiled, and the message shown for it.
#pragma once

#include <string>

namespace tirn::search {

enum class PatternError {
    None,
    TooLong,           // more than 255 bytes
    UnclosedGroup,     // "(" without ")"
    UnexpectedText,    // text left after the expression: a ")" without "(", an operator after an operator
    UnclosedClass,     // "[" without "]"
    TooManyStates,     // the automaton would need more than 128 states
    TooManyDfaStates,  // more than 100 deterministic states
};

// The message of an error in the user's language; `at` is the text where the
// parse stopped, shown for UnexpectedText.
std::string patternErrorMessage(PatternError error, const std::string& at = {});

}  // namespace tirn::search
