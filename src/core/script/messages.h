// Numbers of the texts the script compiler and machine show, in the
// string table (resources/strings). Fetch them with tirn::str().
#pragma once

namespace tirn::script {

enum MessageId : int {
    kMsgIllegalMemoryAccess = 63,  // a built-in's text argument is not readable
    kMsgSyntaxError = 95001,
    kMsgUnexpectedEof = 95002,
    kMsgConstantTooLong = 95003,
    kMsgIllegalDataType = 95004,
    kMsgIllegalValue = 95005,
    kMsgUndefinedSymbol = 95006,
    kMsgDifferentType = 95007,
    kMsgRightParenExpected = 95008,
    kMsgMustBeConstant = 95009,
    kMsgExtraCharacters = 95010,
    kMsgAlreadyDefined = 95011,
    kMsgIllegalExpression = 95012,
    kMsgIllegalReference = 95013,
    kMsgUnexpectedError = 95014,
    kMsgArgumentCount = 95015,
    kMsgNoReturnValue = 95016,
    kMsgThenExpected = 95017,
    kMsgEndIfExpected = 95018,
    kMsgPropertyReadOnly = 95019,
    kMsgMainNotFound = 95020,
    kMsgWhileUntilExpected = 95021,
    kMsgCaseExpected = 95022,
    kMsgFileNotFound = 95023,
    kMsgStaticStringArgument = 95024,
    kMsgCaption = 95030,             // "Tirn Script"
    kMsgStackOverflow = 95031,
    kMsgDivisionByZero = 95032,
    kMsgIndexOutOfRange = 95033,
    kMsgJumpOutsideCode = 95034,
    kMsgBadTextReference = 95035,
    kMsgBadAddress = 95036,
    kMsgMalformedImage = 95037,      // %s: what is wrong
    kMsgNotAvailableHere = 95038,    // %s: the built-in's name
    kMsgKeyMacroResident = 95039,
    kMsgUnknownBuiltin = 95040,      // %d
    kMsgOutOfTextMemory = 95041,
    kMsgExternalNotFound = 95042,    // %s library, %s entry
    kMsgCannotWriteImage = 95043,    // %s path
    kMsgScriptNotFound = 95044,      // %s name
    kMsgStoppedAt = 95045,           // %s procedure, %s line, %s file
};

}  // namespace tirn::script
