#include "tool/command_output.h"

#include "settings/phone_warnings.h"
#include "tool/messages.h"
#include "tool/phone_words.h"
#include "tool/terminal.h"

namespace velmora::tool {

int printed(std::string_view text, std::FILE* out, std::FILE* err)
{
    if (auto reason = writeText(out, text)) {
        report(err, "cannot write to standard output: " + *reason);
        return kExitIoError;
    }
    return kExitOk;
}

int withWarnings(int status, const PhoneSettings& phones, std::FILE* err)
{
    if (status == kExitOk)
        for (const PhoneWarning& warning : checkWarnings(phones))
            report(err, "warning: " + englishText(warning));
    return status;
}

std::optional<std::string> phoneRefusal(const PhoneSettings& phones, std::string_view command)
{
    if (auto reason = phoneRefusalText(phones))
        return std::string(command) + " refused, nothing written: " + *reason;
    return std::nullopt;
}

} // namespace velmora::tool
