#include "tool/record_words.h"

#include <limits>

#include "files/file_error.h"
#include "settings/phone_check.h"
#include "sites/json_reading.h"
#include "sites/site_json.h"
#include "sites/site_record.h"
#include "tool/phone_words.h"
#include "tool/problem_words.h"

namespace velmora::tool {

namespace {

std::string inQuotes(std::string_view value)
{
    return "'" + escapeControlCharacters(value) + "'";
}

// The folder part and the file name of a path, at its last separator.
std::pair<std::string, std::string> splitPath(const std::string& path)
{
    const std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos)
        return {".", path};
    return {slash == 0 ? path.substr(0, 1) : path.substr(0, slash), path.substr(slash + 1)};
}

// The row of the text a place names: "/site/notes", "/channelNames/3", "/name" (a template's).
const SiteTextRow& rowAt(std::string_view place)
{
    for (const SiteTextRow& row : kSiteTextTable) {
        const std::string label = "/" + std::string(row.jsonKey) + "/";
        const std::string text = "/site/" + std::string(row.jsonKey);
        if (place.starts_with(label) || place == text)
            return row;
    }
    return siteTextRow(SiteText::Name);
}

// The limits a text at `place` was held to: a firmware's file name, a
// file the history names, or one of the site's texts.
std::pair<int, int> limitsAt(std::string_view place)
{
    if (place == "/firmware/fileName")
        return {json_reading::kMostFileNameCharacters, 1};
    if (place.starts_with("/history/"))
        return {json_reading::kMostPathCharacters, 1};
    const SiteTextRow& row = rowAt(place);
    return {row.maxCharacters, row.maxLines};
}

// "version 1", "versions 1 and 2", "versions 1 to 3": every version up to `newest`.
std::string versionsRead(std::int64_t newest)
{
    if (newest <= 1)
        return "version 1";
    return "versions 1 " + std::string(newest == 2 ? "and " : "to ") + std::to_string(newest);
}

std::string outOfRange(const RecordError& error)
{
    const std::string range = "(" + std::to_string(error.low) + " to " + std::to_string(error.high) + ")";
    if (error.number == std::numeric_limits<std::int64_t>::max())
        return "the number is too large, out of range " + range;
    return std::to_string(error.number) + " is out of range " + range;
}

// The problem's words, without its place.
std::string problemWords(const RecordError& error)
{
    switch (error.problem) {
    case RecordProblem::None:
        break;
    case RecordProblem::NotRead:
        return error.file ? englishText(*error.file) : "the record cannot be read";
    case RecordProblem::NotJson:
        return "the text is not valid JSON";
    case RecordProblem::DuplicateKey:
        return "the key \"" + escapeControlCharacters(error.value) +
               "\" is given twice in one object; which one counts would be a guess";
    case RecordProblem::NotAnObject:
        return "the text is JSON but not an object; a record is one object, {...}";
    case RecordProblem::UnknownFormat:
        if (error.value.empty())
            return "no \"format\": \"" + error.expected + "\", so this is not a file of that kind";
        return "\"" + escapeControlCharacters(error.value) + "\" is another kind of file, not \"" + error.expected +
               "\"";
    case RecordProblem::UnsupportedVersion:
        if (error.number == 0)
            return "the version is not a number; this program reads " + versionsRead(error.low);
        return "version " + std::to_string(error.number) + " is not one this program reads (it reads " +
               versionsRead(error.low) + "); a newer program may have written it";
    case RecordProblem::MissingKey:
        return "the key is missing";
    case RecordProblem::UnknownKey:
        return "a key this version of the record does not have (a typing mistake?)";
    case RecordProblem::WrongType:
        return "expected " + error.expected;
    case RecordProblem::WrongCount:
        return std::to_string(error.number) + " entries, where it takes " + std::to_string(error.low);
    case RecordProblem::OutOfRange:
        return outOfRange(error);
    case RecordProblem::UnknownWord:
        return inQuotes(error.value) + " is not " + error.expected;
    case RecordProblem::BadPhone:
        return error.phone ? englishText(*error.phone) : "the number cannot be written";
    case RecordProblem::BadText: {
        const auto [characters, lines] = limitsAt(error.place);
        return "the text " + siteCheckText(error.text, characters, lines);
    }
    case RecordProblem::EmptyName:
        return "the name is empty; a site needs a name";
    case RecordProblem::BadFileName:
        if (error.text.problem != SiteProblem::None)
            return "the file name " + siteCheckText(error.text, limitsAt(error.place).first);
        return inQuotes(error.value) + " is not a file name (it is empty or names a folder)";
    case RecordProblem::BadTime:
        return inQuotes(error.value) + " is not a time in the form 2027-01-02T22:10:05+03:00";
    case RecordProblem::BadSha256:
        return inQuotes(error.value) + " is not a SHA-256 (64 hexadecimal digits, lower case)";
    case RecordProblem::FingerprintDiffers:
        if (error.expected.empty())
            return "the record gives the fingerprint " + inQuotes(error.value) + ", but its settings have none";
        return "the record gives the fingerprint " + inQuotes(error.value) + ", but its settings' own is " +
               error.expected + ": the settings were changed and the fingerprint was not";
    }
    return "the record is refused";
}

} // namespace

std::string recordProblemWords(const RecordError& error)
{
    return problemWords(error);
}

std::string siteCheckText(const SiteCheck& check, int maxCharacters, int maxLines)
{
    switch (check.problem) {
    case SiteProblem::None:
        break;
    case SiteProblem::NotUtf8:
        return "is not valid UTF-8";
    case SiteProblem::ControlCharacter:
        return "holds a control character (a line break, a tab)" +
               std::string(maxLines > 1 ? "; the lines are separated by line feeds alone" : "; it is one line");
    case SiteProblem::InvisibleCharacter:
        return "holds the invisible character " + codePointText(check.code) +
               " (a direction mark or override, or a character of no width): a page would not show it, but text "
               "copied from it would come out reordered; leave it out";
    case SiteProblem::RightToLeft:
        return "holds " + codePointText(check.code) + " '" + characterText(check.code) +
               "', a letter of a script written from right to left (Hebrew, Arabic and the like): the sheet prints "
               "left to right, so such words would come out reversed; write it in Cyrillic or Latin letters";
    case SiteProblem::TooLong:
        return "is longer than " + std::to_string(maxCharacters) + " characters";
    case SiteProblem::TooManyLines:
        return "has more than " + std::to_string(maxLines) + " lines";
    }
    return "cannot be used";
}

std::string recordReasonText(const RecordError& error)
{
    std::string place;
    if (error.problem == RecordProblem::NotJson)
        place = "line " + std::to_string(error.line) + ", column " + std::to_string(error.column);
    else if (error.problem != RecordProblem::NotRead)
        place = error.place;
    const std::string words = problemWords(error);
    return place.empty() ? words : escapeControlCharacters(place) + ": " + words;
}

std::string englishText(const RecordError& error)
{
    if (error.path.empty())
        return "cannot use the site: " + recordReasonText(error);
    const auto [folder, file] = splitPath(error.path);
    std::string text = "cannot use site " + inQuotes(folder) + ": ";
    if (error.problem != RecordProblem::NotRead)
        text += escapeControlCharacters(file) + ": ";
    return text + recordReasonText(error);
}

std::string englishText(const SiteWriteError& error, std::string_view command)
{
    const std::string refused = std::string(command) + " refused, nothing written: ";
    const std::string site = "site " + inQuotes(error.folder);
    switch (error.kind) {
    case SiteWriteError::Kind::Invalid:
        return refused + (error.record ? recordReasonText(*error.record) : "the record would be refused");
    case SiteWriteError::Kind::Exists:
        return refused + inQuotes(error.folder) + " holds a site already (" + kRecordFileName +
               "); change it with: velmora-eeprom site edit " + inQuotes(error.folder) + " [OPTIONS]";
    case SiteWriteError::Kind::ChangedOnDisk:
        return refused + "the record of " + site +
               " changed on disk while this was changing it (another program saved the site); run the command "
               "again to change what it holds now";
    case SiteWriteError::Kind::Locked:
        return refused + "another program kept " + site + " locked for " +
               std::to_string(std::chrono::duration_cast<std::chrono::seconds>(kSiteLockPatience).count()) + " s (" +
               kLockFileName + " in its folder); try again once it is done";
    case SiteWriteError::Kind::File:
        break;
    }
    // The system's words say what could not be made or written.
    return error.file ? englishText(*error.file) : "cannot write " + site;
}

} // namespace velmora::tool
