// The tool's words for a site's record the engine refuses and for a site
// that is not written: one line each, naming the site, the record's file,
// the place in it and the reason.

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "sites/site_folder.h"
#include "sites/site_json.h"
#include "tool/record_words.h"

namespace {

using velmora::PhoneProblem;
using velmora::RecordError;
using velmora::RecordProblem;
using velmora::SiteCheck;
using velmora::SiteProblem;
using velmora::SiteWriteError;
using velmora::tool::englishText;

RecordError refusal(RecordProblem problem, std::string place)
{
    RecordError error;
    error.problem = problem;
    error.path = "Объекты/Дача/velmora-site.json";
    error.place = std::move(place);
    return error;
}

struct RecordCase {
    RecordError error;
    std::string text; // after "cannot use site 'Объекты/Дача': velmora-site.json: "
};

// Every kind of refusal, each in its own words after the site and the file.
TEST(RecordWords, EachRefusalNamesTheSiteTheFileThePlaceAndTheReason)
{
    auto with = [](RecordError error, auto change) {
        change(error);
        return error;
    };
    const RecordCase cases[] = {
        {with(refusal(RecordProblem::NotJson, ""),
              [](RecordError& e) {
                  e.line = 4;
                  e.column = 7;
              }),
         "line 4, column 7: the text is not valid JSON"},
        {with(refusal(RecordProblem::DuplicateKey, ""), [](RecordError& e) { e.value = "name"; }),
         "the key \"name\" is given twice in one object; which one counts would be a guess"},
        {refusal(RecordProblem::NotAnObject, ""), "the text is JSON but not an object; a record is one object, {...}"},
        {with(refusal(RecordProblem::UnknownFormat, "/format"), [](RecordError& e) { e.expected = "velmora-site"; }),
         "/format: no \"format\": \"velmora-site\", so this is not a file of that kind"},
        {with(refusal(RecordProblem::UnknownFormat, "/format"),
              [](RecordError& e) {
                  e.value = "velmora-template";
                  e.expected = "velmora-site";
              }),
         "/format: \"velmora-template\" is another kind of file, not \"velmora-site\""},
        {with(refusal(RecordProblem::UnsupportedVersion, "/version"),
              [](RecordError& e) {
                  e.number = 3;
                  e.low = velmora::kSiteFormatVersion;
              }),
         "/version: version 3 is not one this program reads (it reads versions 1 and 2); a newer program may have "
         "written it"},
        {with(refusal(RecordProblem::UnsupportedVersion, "/version"),
              [](RecordError& e) {
                  e.number = 2;
                  e.low = velmora::kTemplateFormatVersion;
              }),
         "/version: version 2 is not one this program reads (it reads version 1); a newer program may have written "
         "it"},
        {with(refusal(RecordProblem::UnsupportedVersion, "/version"), [](RecordError& e) { e.low = 2; }),
         "/version: the version is not a number; this program reads versions 1 and 2"},
        {refusal(RecordProblem::MissingKey, "/site/address"), "/site/address: the key is missing"},
        {refusal(RecordProblem::UnknownKey, "/site/adress"),
         "/site/adress: a key this version of the record does not have (a typing mistake?)"},
        {with(refusal(RecordProblem::WrongType, "/settings/armingDelay"),
              [](RecordError& e) { e.expected = "a whole number"; }),
         "/settings/armingDelay: expected a whole number"},
        {with(refusal(RecordProblem::WrongCount, "/channelNames"),
              [](RecordError& e) {
                  e.number = 7;
                  e.low = 8;
              }),
         "/channelNames: 7 entries, where it takes 8"},
        {with(refusal(RecordProblem::OutOfRange, "/settings/channels/3/triggerDelay"),
              [](RecordError& e) {
                  e.number = 300;
                  e.high = 255;
              }),
         "/settings/channels/3/triggerDelay: 300 is out of range (0 to 255)"},
        {with(refusal(RecordProblem::OutOfRange, "/settings/alarmRecipients"),
              [](RecordError& e) {
                  e.number = std::numeric_limits<std::int64_t>::max();
                  e.high = 10;
              }),
         "/settings/alarmRecipients: the number is too large, out of range (0 to 10)"},
        {with(refusal(RecordProblem::UnknownWord, "/settings/channels/0/contact"),
              [](RecordError& e) {
                  e.value = "open";
                  e.expected = "nc or no";
              }),
         "/settings/channels/0/contact: 'open' is not nc or no"},
        {with(refusal(RecordProblem::BadPhone, "/settings/phones/2"),
              [](RecordError& e) {
                  e.phone = PhoneProblem{.field = 3, .kind = PhoneProblem::Kind::TooShort, .length = 5};
              }),
         "/settings/phones/2: phone 3 has only 5 digits; it needs exactly 11 digits, e.g. 79101234567"},
        {with(refusal(RecordProblem::BadText, "/channelNames/4"),
              [](RecordError& e) { e.text = SiteCheck{SiteProblem::TooLong}; }),
         "/channelNames/4: the text is longer than 40 characters"},
        {with(refusal(RecordProblem::BadText, "/site/notes"),
              [](RecordError& e) { e.text = SiteCheck{SiteProblem::TooManyLines}; }),
         "/site/notes: the text has more than 6 lines"},
        {with(refusal(RecordProblem::BadText, "/site/address"),
              [](RecordError& e) { e.text = SiteCheck{SiteProblem::ControlCharacter}; }),
         "/site/address: the text holds a control character (a line break, a tab); it is one line"},
        {refusal(RecordProblem::EmptyName, "/site/name"), "/site/name: the name is empty; a site needs a name"},
        {with(refusal(RecordProblem::BadFileName, "/firmware/fileName"), [](RecordError& e) { e.value = "a/b.hex"; }),
         "/firmware/fileName: 'a/b.hex' is not a file name (it is empty or names a folder)"},
        {with(refusal(RecordProblem::BadTime, "/changed"), [](RecordError& e) { e.value = "yesterday"; }),
         "/changed: 'yesterday' is not a time in the form 2027-01-02T22:10:05+03:00"},
        {with(refusal(RecordProblem::BadSha256, "/firmware/sha256"), [](RecordError& e) { e.value = "abc"; }),
         "/firmware/sha256: 'abc' is not a SHA-256 (64 hexadecimal digits, lower case)"},
        {with(refusal(RecordProblem::FingerprintDiffers, "/settings/fingerprint"),
              [](RecordError& e) {
                  e.value = "00000000";
                  e.expected = "3A5F09C2";
              }),
         "/settings/fingerprint: the record gives the fingerprint '00000000', but its settings' own is 3A5F09C2: "
         "the settings were changed and the fingerprint was not"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(englishText(c.error), "cannot use site 'Объекты/Дача': velmora-site.json: " + c.text);
        EXPECT_EQ(velmora::tool::recordReasonText(c.error), c.text);
    }
}

// A record that could not be read at all says so in the file's words.
TEST(RecordWords, ARecordNotReadIsNamedInTheFilesWords)
{
    RecordError error = refusal(RecordProblem::NotRead, "");
    error.file = velmora::systemFileError(velmora::FileAction::Open, error.path, EACCES);
    EXPECT_EQ(
        englishText(error).rfind("cannot use site 'Объекты/Дача': cannot open 'Объекты/Дача/velmora-site.json': ", 0),
        0u)
        << englishText(error);
}

struct WriteCase {
    SiteWriteError::Kind kind;
    std::string text;
};

TEST(RecordWords, ASiteNotWrittenSaysWhyAndWhatToDo)
{
    const WriteCase cases[] = {
        {SiteWriteError::Kind::Exists,
         "site create refused, nothing written: 'Дача' holds a site already (velmora-site.json); change it with: "
         "velmora-eeprom site edit 'Дача' [OPTIONS]"},
        {SiteWriteError::Kind::ChangedOnDisk,
         "site create refused, nothing written: the record of site 'Дача' changed on disk while this was changing it "
         "(another program saved the site); run the command again to change what it holds now"},
        {SiteWriteError::Kind::Locked,
         "site create refused, nothing written: another program kept site 'Дача' locked for 10 s "
         "(.velmora-site.lock in its folder); try again once it is done"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.text);
        SiteWriteError error;
        error.kind = c.kind;
        error.folder = "Дача";
        EXPECT_EQ(englishText(error, "site create"), c.text);
    }
    SiteWriteError invalid;
    invalid.kind = SiteWriteError::Kind::Invalid;
    invalid.folder = "Дача";
    invalid.record = refusal(RecordProblem::EmptyName, "/site/name");
    EXPECT_EQ(englishText(invalid, "site edit"),
              "site edit refused, nothing written: /site/name: the name is empty; a site needs a name");
}

} // namespace
