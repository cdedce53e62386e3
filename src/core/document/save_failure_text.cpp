// Messages for failed writes, chosen by error number from a table.
#include "core/document/save_failure_text.h"

#include <cerrno>
#include <cstring>

#include "core/app/string_table.h"
#include "core/document/document_strings.h"

namespace tirn {

namespace {

struct FailureText { int error; int text; };
constexpr FailureText kFailureTexts[] = {
    {ENOSPC, StrWriteFailed},         // the classic message is about exactly this
    {EDQUOT, StrWriteFailedQuota},
    {EFBIG, StrWriteFailedTooLarge},
    {EROFS, StrWriteFailedReadOnlyFs},
    {EACCES, StrWriteFailedDenied},
    {EPERM, StrWriteFailedDenied},
    {EIO, StrWriteFailedIo},
};

}  // namespace

std::string writeFailureText(int error) {
    int text = StrWriteFailedPlain;
    for (const FailureText& f : kFailureTexts)
        if (f.error == error) text = f.text;
    return std::string(str(text)) + "\n(" + std::strerror(error) + ")";
}

}  // namespace tirn
