#include "tool/site_prepare.h"

#include <variant>

#include "jobs/site_preparation.h"
#include "sheet/sheet_fonts.h"
#include "tool/command_output.h"
#include "tool/messages.h"
#include "tool/preparation_words.h"
#include "tool/problem_words.h"
#include "tool/record_words.h"

namespace velmora::tool {

int prepareSiteFolder(const Request& request, std::FILE* out, std::FILE* err)
{
    const auto result = prepareSite({request.input, "", request.firmware}, sheetFonts());
    if (const PreparationError* error = std::get_if<PreparationError>(&result)) {
        report(err, englishText(*error, request.input));
        return exitStatusOf(*error);
    }
    const Preparation& made = std::get<Preparation>(result);
    std::string lines = "copy: " + escapeControlCharacters(made.copyPath) + "\n" +
                        "sheet: " + escapeControlCharacters(made.sheetPath) + "\n";
    if (made.firmwareNewlyRemembered)
        lines += "firmware: " + escapeControlCharacters(made.firmwarePath) + " (remembered for " +
                 std::string(variantInfo(made.site.record.variant).name) + ")\n";
    const int status = printed(lines, out, err);
    for (const FileWarning& warning : made.warnings)
        report(err, englishText(warning));
    // The site is prepared all the same; the next preparation asks for the firmware again.
    if (made.notRemembered)
        report(err, "warning: the sites folder could not remember the firmware, give --firmware again next time" +
                        (made.notRemembered->file ? ": " + englishText(*made.notRemembered->file) : std::string()));
    return withWarnings(status, made.site.record.settings.phones, err);
}

} // namespace velmora::tool
