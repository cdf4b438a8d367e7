#include <string>
#include <variant>

#include "files/file_error.h"
#include "jobs/readback_check.h"
#include "sheet/sheet_fonts.h"
#include "tool/check_words.h"
#include "tool/command_output.h"
#include "tool/messages.h"
#include "tool/problem_words.h"
#include "tool/record_words.h"
#include "tool/site_commands.h"

namespace velmora::tool {

namespace {

constexpr int kExitDiffers = 1;

// Why the check did not happen or was not kept, in one line.
std::string checkErrorText(const CheckError& error, const std::string& readBack)
{
    switch (error.kind) {
    case CheckError::Kind::Site:
        return error.record ? englishText(*error.record) : "site check: the site cannot be read";
    case CheckError::Kind::ReadBack:
        return "site check: the read-back cannot be checked: " +
               (error.file ? englishText(*error.file) : "'" + escapeControlCharacters(readBack) + "'");
    case CheckError::Kind::NothingToCheck:
        return "site check: '" + escapeControlCharacters(readBack) +
               "' holds neither the EEPROM (4200h to 42FFh, or from 0000h as a programmer saves it alone) nor "
               "the program (0000h to 3FFFh): nothing to check; read the chip again, whole or its EEPROM";
    case CheckError::Kind::PreparedCopy:
        return "site check: '" + escapeControlCharacters(readBack) + "' is the firmware copy prepared for the site ('" +
               escapeControlCharacters(error.copy) +
               "'), not a read of the chip: flash the chip with it, read the chip with the programmer and check "
               "that file";
    case CheckError::Kind::Report:
        return "site check: the report cannot be made, the check is not recorded: " +
               (error.sheet ? error.sheet->message() : std::string("the PDF library failed"));
    case CheckError::Kind::ReportFile:
        return "site check: the report cannot be written, the check is not recorded: " +
               (error.file ? englishText(*error.file) : std::string("the file was not made"));
    case CheckError::Kind::Record:
        return error.write ? englishText(*error.write, "site check")
                           : "site check: the site's record could not be written";
    }
    return "site check failed";
}

} // namespace

int checkSiteChip(const Request& request, std::FILE* out, std::FILE* err)
{
    const CheckRequest check{
        .site = request.input, .root = std::string(), .readBack = request.secondInput, .report = request.report};
    const auto checked = checkReadBack(check, sheetFonts());
    if (const CheckError* error = std::get_if<CheckError>(&checked)) {
        report(err, checkErrorText(*error, request.secondInput));
        return kExitUsageError;
    }
    const ReadBackCheck& done = std::get<ReadBackCheck>(checked);
    const CheckFindings& findings = *done.entry.check;
    std::string lines =
        checkSummary(findings, done.site.record.variant) + "\n" + checkLines(findings, done.site.record.texts);
    if (!done.reportPath.empty())
        lines += "report: " + done.reportPath + "\n";
    // File names among them stay on their lines and cannot drive the terminal.
    std::string text;
    for (std::size_t start = 0, end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
        text += escapeControlCharacters(std::string_view(lines).substr(start, end - start)) + "\n";
    // 1 says the chip differs: output that could not be written is trouble, 2.
    if (printed(text, out, err) != kExitOk)
        return kExitUsageError;
    return findings.result == CheckResult::Match ? kExitOk : kExitDiffers;
}

} // namespace velmora::tool
