#include "tool/commands.h"

#include "files/atomic_file.h"
#include "files/firmware_guard.h"
#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_output.h"
#include "settings/firmware_variant.h"
#include "settings/phone_check.h"
#include "settings/phone_warnings.h"
#include "sheet/settings_sheet.h"
#include "sheet/sheet_pdf.h"
#include "tool/command_table.h"
#include "tool/difference_text.h"
#include "tool/phone_words.h"
#include "tool/problem_words.h"
#include "tool/setting_options.h"
#include "tool/settings_text.h"
#include "tool/terminal.h"

namespace velmora::tool {

namespace {

// Text to standard output: on a terminal in its encoding (writeText).
int printed(std::string_view text, std::FILE* out, std::FILE* err)
{
    if (auto reason = writeText(out, text)) {
        report(err, "cannot write to standard output: " + *reason);
        return kExitIoError;
    }
    return kExitOk;
}

// Bytes to standard output exactly: the sheet's PDF.
int printedBytes(std::string_view bytes, std::FILE* out, std::FILE* err)
{
    if (auto reason = writeAll(out, bytes)) {
        report(err, "cannot write to standard output: " + *reason);
        return kExitIoError;
    }
    return kExitOk;
}

// Text in Windows-1251 to standard output: on a terminal in the terminal's
// encoding, so that a person sees the letters; to a pipe or a file the
// exact bytes.
int printedWindows1251(std::string_view bytes, std::FILE* out, std::FILE* err)
{
    if (!isTerminal(out))
        return printedBytes(bytes, out, err);
    if (auto reason = writeWindows1251ToTerminal(out, bytes)) {
        report(err, "cannot write to standard output: " + *reason);
        return kExitIoError;
    }
    return kExitOk;
}

// Only numbers of exactly eleven digits keep every setting at its place:
// "export refused, nothing written: phone 3 is empty; ...".
std::optional<std::string> phoneRefusal(const PhoneSettings& phones, std::string_view command)
{
    if (auto reason = phoneRefusalText(phones))
        return std::string(command) + " refused, nothing written: " + *reason;
    return std::nullopt;
}

// A firmware or settings that cannot be used is bad input; an output that
// cannot be written is not.
int exitStatusOf(FileAction action)
{
    switch (action) {
    case FileAction::Open:
    case FileAction::Read:
    case FileAction::NoSettings:
    case FileAction::NotWritten:
        return kExitUsageError;
    case FileAction::Create:
    case FileAction::Write:
    case FileAction::Replace:
    case FileAction::Verify:
        return kExitIoError;
    }
    return kExitIoError;
}

// Settings that were written all the same but are likely a mistake: one
// "warning: ..." line each, after the output, so that a failure stays one
// line; they change no exit status.
int withWarnings(int status, const PhoneSettings& phones, std::FILE* err)
{
    if (status == kExitOk)
        for (const PhoneWarning& warning : checkWarnings(phones))
            report(err, "warning: " + englishText(warning));
    return status;
}

// Writes `bytes`, what `command` makes (`what`, as a message names it), to
// the output file, or to `out` for "-"; then the warnings. A file holding a
// firmware is never replaced by them.
int writeOutput(const std::string& bytes, const std::string& output, std::string_view command, std::string_view what,
                const PhoneSettings& phones, std::FILE* out, std::FILE* err)
{
    if (output == "-")
        return withWarnings(printedBytes(bytes, out, err), phones, err);
    if (auto refusal = firmwareReplacementRefusal(output)) {
        report(err, firmwareRefusal(*refusal, command, what));
        return kExitUsageError;
    }
    if (auto failure = writeFileAtomically(output, bytes)) {
        // export and sheet have their own way to the stream that was named.
        report(err, englishText(*failure) +
                        (failure->problem == Problem::OpenStream ? "; use -o - for standard output" : ""));
        return kExitIoError;
    }
    return withWarnings(kExitOk, phones, err);
}

// Where the sheet's fonts come from, for a message that they are missing.
constexpr std::string_view kFontsHint =
#ifdef _WIN32
    " (the fonts folder beside velmora-eeprom.exe)";
#else
    " (Debian package fonts-dejavu-core)";
#endif

} // namespace

int exportLines(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err)
{
    if (auto refusal = phoneRefusal(configuration.phones, "export")) {
        report(err, *refusal);
        return kExitUsageError;
    }
    const std::string bytes = update(configuration).lines.fileBytes();
    if (request.output == "-")
        return withWarnings(printedWindows1251(bytes, out, err), configuration.phones, err);
    return writeOutput(bytes, request.output, "export", "the 18 settings lines", configuration.phones, out, err);
}

int printImage(const Request&, const Configuration& configuration, std::FILE* out, std::FILE* err)
{
    return printed(update(configuration).image + "\n", out, err);
}

int writeSheet(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err)
{
    // A PDF's bytes on a terminal are no use to anyone and can upset it, as
    // compressors refuse theirs.
    if (request.output == "-" && isTerminal(out)) {
        report(err,
               "sheet -o -: standard output is a terminal, and the sheet is a PDF file, not text; redirect it "
               "(velmora-eeprom sheet ... -o - > sheet.pdf) or give a file name");
        return kExitUsageError;
    }
    // A sheet has to match what can be written, and such numbers cannot.
    if (auto refusal = phoneRefusal(configuration.phones, "sheet")) {
        report(err, *refusal);
        return kExitUsageError;
    }
    FirmwareVariant variant = request.variant.value_or(FirmwareVariant::Discrete8);
    if (!request.variant && request.settingsFile) {
        // A firmware's own name ("Velmora_5ch_2ds_pwr_v1.hex") says which channels it uses.
        if (const std::optional<FirmwareVariant> named = variantOfFileName(*request.settingsFile)) {
            variant = *named;
            report(err, "note: the sheet is for firmware variant " + std::string(variantInfo(variant).name) + ", as '" +
                            escapeControlCharacters(fileNameInPath(*request.settingsFile)) +
                            "' names it (--variant gives another)");
        }
    }
    const std::optional<SettingsSheet> sheet = makeSettingsSheet(configuration, request.site, today(), variant);
    if (!sheet) {
        report(err, "sheet refused, nothing written: the settings have no EEPROM bytes");
        return kExitUsageError;
    }
    const SheetPdf pdf = sheetPdf(*sheet, sheetFonts());
    if (pdf.error) {
        std::string text = "cannot make the sheet: " + pdf.error->message();
        if (pdf.error->kind == SheetPdfError::Kind::FontUnreadable)
            text += kFontsHint;
        report(err, text + "; nothing written");
        // A letter the font lacks, or texts too long for the page, are in what
        // the user typed; the rest is this computer's.
        const bool typed =
            pdf.error->kind == SheetPdfError::Kind::MissingLetter || pdf.error->kind == SheetPdfError::Kind::DoesNotFit;
        return typed ? kExitUsageError : kExitIoError;
    }
    return writeOutput(pdf.bytes, request.output, "sheet", "the settings sheet (PDF)", configuration.phones, out, err);
}

// Says, on standard error, that a file's settings came from an EEPROM
// read-back at address 0 rather than from a firmware's EEPROM area.
std::string formNote(const std::string& path, EepromForm form)
{
    return "note: '" + escapeControlCharacters(path) + "' is read as " + eepromFormText(form);
}

void noteForm(const std::string& path, const SettingsFileReading& reading, std::FILE* err)
{
    if (reading.form != EepromForm::FirmwareArea)
        report(err, formNote(path, reading.form));
}

int compareFiles(const Request& request, std::FILE* out, std::FILE* err)
{
    // diff and cmp's statuses: 0 the same, 1 different, 2 trouble.
    constexpr int kExitSame = 0;
    constexpr int kExitDifferent = 1;
    constexpr int kExitTrouble = 2;

    const SettingsFileReading first = readSettingsFile(request.input);
    if (first.error) {
        report(err, englishText(*first.error));
        return kExitTrouble;
    }
    const SettingsFileReading second = readSettingsFile(request.secondInput);
    if (second.error) {
        report(err, englishText(*second.error));
        return kExitTrouble;
    }
    noteForm(request.input, first, err);
    noteForm(request.secondInput, second, err);
    const std::vector<SettingDifference> differences = compareSettings(first.configuration, second.configuration);
    const std::string text = request.json ? differencesJson(differences) : differenceLines(differences);
    if (printed(text, out, err) != kExitOk)
        return kExitTrouble;
    return differences.empty() ? kExitSame : kExitDifferent;
}

int showSettings(const Request& request, std::FILE* out, std::FILE* err)
{
    const SettingsFileReading reading = readSettingsFile(request.input);
    if (reading.error) {
        report(err, englishText(*reading.error));
        return kExitUsageError;
    }
    noteForm(request.input, reading, err);
    // The warnings export gives for the same settings, after the table or
    // the object, which stay as they are.
    return withWarnings(
        printed(request.json ? settingsJson(reading.configuration) : settingsTable(reading.configuration), out, err),
        reading.configuration.phones, err);
}

int patchFirmware(const Request& request, const Configuration& configuration, std::FILE*, std::FILE* err)
{
    if (request.output == "-") {
        report(err, patchToStandardOutput());
        return kExitUsageError;
    }
    // patchFirmwareFile refuses such numbers too, but says "not written 'FILE': ...";
    // the tool says which command refused.
    if (auto refusal = phoneRefusal(configuration.phones, "patch")) {
        report(err, *refusal);
        return kExitUsageError;
    }
    const FirmwarePatchResult result = patchFirmwareFile(request.input, request.output, configuration);
    if (result.error) {
        report(err, englishText(*result.error));
        return exitStatusOf(result.error->action);
    }
    for (const FileWarning& warning : result.warnings)
        report(err, englishText(warning));
    return withWarnings(kExitOk, configuration.phones, err);
}

SettingsReading settingsOf(const Request& request)
{
    SettingsReading settings;
    if (request.settingsFile) {
        const SettingsFileReading reading = readSettingsFile(*request.settingsFile);
        if (reading.error) {
            settings.problem = englishText(*reading.error);
            return settings;
        }
        settings.configuration = reading.configuration;
        if (reading.form != EepromForm::FirmwareArea)
            settings.note = formNote(*request.settingsFile, reading.form);
    }
    for (const SettingValue& setting : request.settings) {
        settings.problem = applySetting(settings.configuration, setting.option, setting.value);
        if (settings.problem)
            return settings;
        if (auto takenAs = settingTakenAs(setting.option, setting.value))
            settings.takenAs.push_back(std::move(*takenAs));
    }
    return settings;
}

int execute(const Request& request, std::FILE* out, std::FILE* err)
{
    const CommandRunner& runner = commandEntry(request.command).run;
    if (const WithFiles* withFiles = std::get_if<WithFiles>(&runner))
        return withFiles->run(request, out, err);
    const SettingsReading settings = settingsOf(request);
    if (settings.problem) {
        report(err, *settings.problem);
        return kExitUsageError;
    }
    if (settings.note)
        report(err, *settings.note);
    for (const std::string& takenAs : settings.takenAs)
        report(err, "warning: " + takenAs);
    return runCommand(request, settings.configuration, out, err);
}

int runCommand(const Request& request, const Configuration& configuration, std::FILE* out, std::FILE* err)
{
    return std::get<WithSettings>(commandEntry(request.command).run).run(request, configuration, out, err);
}

} // namespace velmora::tool
