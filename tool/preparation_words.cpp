#include "tool/preparation_words.h"

#include <chrono>

#include "tool/messages.h"
#include "tool/problem_words.h"
#include "tool/record_words.h"

namespace velmora::tool {

namespace {

constexpr std::string_view kRefused = "site prepare refused, nothing written: ";

std::string quoted(const std::string& text)
{
    return "'" + escapeControlCharacters(text) + "'";
}

std::string nameOf(const std::string& path)
{
    return quoted(std::string(fileNameInPath(path)));
}

std::string variantName(FirmwareVariant variant)
{
    return std::string(variantInfo(variant).name);
}

// What to give instead of a firmware that cannot be used.
std::string giveFirmware(FirmwareVariant variant)
{
    return "give --firmware with the site's firmware (the maker names it " +
           std::string(variantInfo(variant).fileStem) + ".hex)";
}

// A firmware of another variant: the site's variant may be the mistake.
std::string otherVariantAdvice(const PreparationError& error, const std::string& site)
{
    return "; give --firmware with the site's firmware, or, if the site is for " +
           variantName(error.otherVariant.value_or(error.variant)) +
           ", change it first with: velmora-eeprom site edit " + quoted(site) + " --variant " +
           variantName(error.otherVariant.value_or(error.variant));
}

// The files made stay: they are complete, only the record does not name them.
std::string madeFilesText(const PreparationError& error)
{
    std::string text;
    for (const std::string& file : error.madeFiles)
        text += (text.empty() ? "" : " and ") + quoted(file);
    return text;
}

std::string recordText(const PreparationError& error, const std::string& site)
{
    const std::string made = "site prepare: " + madeFilesText(error) + " written and kept, but the record of " +
                             quoted(site) + " was not told: ";
    if (!error.write)
        return made + "it could not be written";
    switch (error.write->kind) {
    case SiteWriteError::Kind::ChangedOnDisk:
        return made +
               "it changed on disk meanwhile (another program saved the site); run site prepare again for the "
               "site as it is now";
    case SiteWriteError::Kind::Locked:
        return made + "another program kept it locked for " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kSiteLockPatience).count()) +
               " s; run site prepare again once it is done";
    case SiteWriteError::Kind::Invalid:
        return made + (error.write->record ? recordReasonText(*error.write->record) : "it would be refused");
    case SiteWriteError::Kind::Exists:
    case SiteWriteError::Kind::File:
        break;
    }
    return made + (error.write->file ? englishText(*error.write->file) : "it could not be written");
}

} // namespace

std::string variantWords(FirmwareVariant variant)
{
    const FirmwareVariantInfo& info = variantInfo(variant);
    std::string words = std::to_string(info.discreteChannels) + " channels";
    if (info.thermometers > 0)
        words +=
            " and " + std::to_string(info.thermometers) + (info.thermometers == 1 ? " thermometer" : " thermometers");
    return words + " (" + std::string(info.name) + ")";
}

std::string englishText(const PreparationError& error, const std::string& site)
{
    const std::string siteVariant = variantName(error.variant);
    switch (error.kind) {
    case PreparationError::Kind::Site:
        return error.record ? englishText(*error.record) : std::string(kRefused) + "the site cannot be read";
    case PreparationError::Kind::InvalidPhones:
        return std::string(kRefused) + "a number of site " + quoted(site) +
               " is not 11 digits, and such settings cannot be written; correct it with: velmora-eeprom site edit " +
               quoted(site) + " --phone N=NUMBER";
    case PreparationError::Kind::Store:
        return std::string(kRefused) + "the sites folder's firmware list " +
               quoted(error.record ? error.record->path : std::string(kFirmwareStoreFileName)) +
               " cannot be used: " + (error.record ? recordReasonText(*error.record) : "it cannot be read") +
               "; mend it, or remove it and give --firmware again for each variant";
    case PreparationError::Kind::NoFirmware:
        return std::string(kRefused) + "the sites folder remembers no firmware for " + siteVariant + " yet; " +
               giveFirmware(error.variant);
    case PreparationError::Kind::FirmwareMissing:
        return std::string(kRefused) + "the firmware remembered for " + siteVariant + ", " +
               quoted(error.firmwarePath) + ", cannot be read" +
               (error.file && !error.file->systemText.empty() ? " (" + error.file->systemText + ")" : "") +
               "; put it back, or " + giveFirmware(error.variant) + ", which is then remembered in its place";
    case PreparationError::Kind::FirmwareChanged:
        return std::string(kRefused) + "the firmware remembered for " + siteVariant + ", " +
               quoted(error.firmwarePath) + ", changed since it was remembered (SHA-256 " + error.sha256 +
               ", remembered " + error.rememberedSha256 +
               "); if it is a new version from the maker, give it with --firmware to remember it, else put the "
               "delivered file back";
    case PreparationError::Kind::NameOfOtherVariant:
        return std::string(kRefused) + "the firmware " + nameOf(error.firmwarePath) + " is for " +
               variantWords(error.otherVariant.value_or(error.variant)) + ", the site is " + siteVariant +
               otherVariantAdvice(error, site);
    case PreparationError::Kind::ShaOfOtherVariant:
        return std::string(kRefused) + "the firmware " + nameOf(error.firmwarePath) + " is the one remembered for " +
               variantWords(error.otherVariant.value_or(error.variant)) + ", " + quoted(error.otherPath) +
               " (the same bytes), the site is " + siteVariant + otherVariantAdvice(error, site);
    case PreparationError::Kind::Firmware:
        return std::string(kRefused) + (error.file ? englishText(*error.file) : "the firmware copy was not made");
    case PreparationError::Kind::Sheet:
        return std::string(kRefused) + "cannot make the sheet: " +
               (error.sheet ? error.sheet->message() : std::string("the PDF library failed"));
    case PreparationError::Kind::SheetFile:
        return "site prepare: the firmware copy " + madeFilesText(error) +
               " was written and is kept, but the sheet was not, and the record is unchanged: " +
               (error.file ? englishText(*error.file) : std::string("it could not be written"));
    case PreparationError::Kind::Record:
        return recordText(error, site);
    }
    return std::string(kRefused) + "the site cannot be prepared";
}

int exitStatusOf(const PreparationError& error)
{
    switch (error.kind) {
    case PreparationError::Kind::Site:
    case PreparationError::Kind::InvalidPhones:
    case PreparationError::Kind::Store:
    case PreparationError::Kind::NoFirmware:
    case PreparationError::Kind::FirmwareMissing:
    case PreparationError::Kind::FirmwareChanged:
    case PreparationError::Kind::NameOfOtherVariant:
    case PreparationError::Kind::ShaOfOtherVariant:
        return kExitUsageError;
    case PreparationError::Kind::Firmware:
        // A firmware that cannot be used is bad input; a copy that cannot be written is not.
        return error.file && (error.file->action == FileAction::Open || error.file->action == FileAction::Read ||
                              error.file->action == FileAction::NotWritten)
                   ? kExitUsageError
                   : kExitIoError;
    case PreparationError::Kind::Sheet:
        // A letter the font lacks, or texts too long for the page, are the site's to mend.
        return error.sheet && (error.sheet->kind == SheetPdfError::Kind::MissingLetter ||
                               error.sheet->kind == SheetPdfError::Kind::DoesNotFit)
                   ? kExitUsageError
                   : kExitIoError;
    case PreparationError::Kind::SheetFile:
    case PreparationError::Kind::Record:
        return kExitIoError;
    }
    return kExitIoError;
}

} // namespace velmora::tool
