#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

#include "settings/eeprom_bytes.h"
#include "sites/site_json.h"
#include "tests/support/random_configuration.h"

namespace velmora {
namespace {

// Every text and label at its longest, in letters of two bytes and of one.
SiteRecord fullRecord(std::mt19937& random)
{
    SiteRecord record;
    record.settings = testing::randomConfiguration(random);
    auto repeated = [](std::string_view piece, int times) {
        std::string text;
        for (int index = 0; index < times; ++index)
            text += piece;
        return text;
    };
    record.texts.name = repeated("Щ", 119) + "W";
    record.texts.address = "Дача, ул. Садовая, 7 «Берёзка» \"кв.\" \\ 5";
    record.texts.customer = "Петров Пётр";
    record.texts.contact = "+7 (910) 123-45-67";
    record.texts.notes = repeated("Ж", 60) + "\n" + repeated("line ", 12) + "\nтретья";
    for (int index = 0; index < kChannelCount; ++index)
        record.texts.channelNames[index] = index % 2 ? repeated("Ё", 40) : "Вход " + std::to_string(index);
    for (int index = 0; index < kPhoneCount; ++index)
        record.texts.phoneOwners[index] = index == 9 ? repeated("ю", 40) : "Петров — муж";
    record.variant = FirmwareVariant::Discrete5Thermometers2;
    record.firmware = DeliveredFirmware{"Velmora_5ch_2ds_pwr_v1.hex", std::string(64, 'a')};
    record.created = "2027-01-02T22:10:05+03:00";
    record.changed = "2027-01-09T08:00:00Z";
    return record;
}

TEST(SiteJson, EveryFieldRoundTripsExactlyAndTheSettingsGiveTheSameBytes)
{
    std::mt19937 random(30);
    for (int round = 0; round < 200; ++round) {
        SiteRecord record = fullRecord(random);
        if (round % 3 == 0)
            record.firmware.reset();
        const std::string text = recordText(record);
        auto read = parseRecord(text, "site.json");
        ASSERT_TRUE(std::holds_alternative<SiteRecord>(read)) << text;
        const SiteRecord& back = std::get<SiteRecord>(read);
        EXPECT_EQ(back, record);
        EXPECT_EQ(eepromBytesOf(back.settings), eepromBytesOf(record.settings));
        EXPECT_EQ(recordText(back), text); // written again, byte for byte the same
    }
}

TEST(SiteJson, TemplateKeepsSettingsAndChannelNamesButNoNumbersOrTexts)
{
    std::mt19937 random(3);
    const SiteRecord record = fullRecord(random);
    const SiteTemplate made = templateOf(record, "Квартира, 4 канала");
    const std::string text = templateText(made);
    EXPECT_EQ(text.find("phones"), std::string::npos);
    EXPECT_EQ(text.find(record.texts.customer), std::string::npos);
    auto read = parseTemplate(text);
    ASSERT_TRUE(std::holds_alternative<SiteTemplate>(read)) << text;
    EXPECT_EQ(std::get<SiteTemplate>(read), made);
    const SiteRecord fresh = siteFromTemplate(made);
    EXPECT_EQ(fresh.settings.channels, record.settings.channels);
    EXPECT_EQ(fresh.settings.phones.phones, PhoneSettings{}.phones);
    EXPECT_EQ(fresh.texts.channelNames, record.texts.channelNames);
    EXPECT_TRUE(fresh.texts.name.empty() && fresh.texts.customer.empty());
    EXPECT_EQ(fresh.texts.phoneOwners, (std::array<std::string, kPhoneCount>{}));
}

// A record that a change of one place makes unusable.
struct Refusal {
    const char* what;
    std::string (*edit)(std::string text);
    RecordProblem problem;
    const char* place;
};

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("no '" + std::string(from) + "' in the record");
    return text.replace(at, from.size(), to);
}

const Refusal kRefusals[] = {
    {"not JSON", [](std::string t) { return replaced(t, "\"format\":", "\"format\" "); }, RecordProblem::NotJson, ""},
    {"a number past what a double holds",
     [](std::string t) { return replaced(t, "\"armingDelay\": 60", "\"armingDelay\": 6e999"); }, RecordProblem::NotJson,
     ""},
    {"not an object", [](std::string) { return std::string("[1, 2]"); }, RecordProblem::NotAnObject, ""},
    {"another format", [](std::string t) { return replaced(t, "velmora-site", "velmora-sitx"); },
     RecordProblem::UnknownFormat, "/format"},
    {"a newer version", [](std::string t) { return replaced(t, "\"version\": 2", "\"version\": 3"); },
     RecordProblem::UnsupportedVersion, "/version"},
    {"a key twice",
     [](std::string t) { return replaced(t, "\"smsDelay\": 25,", "\"smsDelay\": 25, \"smsDelay\": 9,"); },
     RecordProblem::DuplicateKey, ""},
    {"a missing setting", [](std::string t) { return replaced(t, "\"smsDelay\": 25,", ""); }, RecordProblem::MissingKey,
     "/settings/smsDelay"},
    {"a mistyped setting", [](std::string t) { return replaced(t, "\"smsDelay\"", "\"smsDelya\""); },
     RecordProblem::UnknownKey, "/settings/smsDelya"},
    {"a delay out of range", [](std::string t) { return replaced(t, "\"triggerDelay\": 20", "\"triggerDelay\": 300"); },
     RecordProblem::OutOfRange, "/settings/channels/0/triggerDelay"},
    {"a negative timing", [](std::string t) { return replaced(t, "\"armingDelay\": 60", "\"armingDelay\": -1"); },
     RecordProblem::OutOfRange, "/settings/armingDelay"},
    {"a count above 10", [](std::string t) { return replaced(t, "\"alarmRecipients\": 1", "\"alarmRecipients\": 11"); },
     RecordProblem::OutOfRange, "/settings/alarmRecipients"},
    {"a fraction", [](std::string t) { return replaced(t, "\"armingDelay\": 60", "\"armingDelay\": 60.5"); },
     RecordProblem::WrongType, "/settings/armingDelay"},
    {"a number as text", [](std::string t) { return replaced(t, "\"armingDelay\": 60", "\"armingDelay\": \"60\""); },
     RecordProblem::WrongType, "/settings/armingDelay"},
    {"an unknown contact word", [](std::string t) { return replaced(t, "\"contact\": \"nc\"", "\"contact\": \"NC\""); },
     RecordProblem::UnknownWord, "/settings/channels/0/contact"},
    {"a channel out of place", [](std::string t) { return replaced(t, "\"channel\": 1,", "\"channel\": 2,"); },
     RecordProblem::OutOfRange, "/settings/channels/0/channel"},
    {"a short number", [](std::string t) { return replaced(t, "\"79160000000\"", "\"7916000000\""); },
     RecordProblem::BadPhone, "/settings/phones/0"},
    {"a number with a letter", [](std::string t) { return replaced(t, "\"79160000000\"", "\"7916000000O\""); },
     RecordProblem::BadPhone, "/settings/phones/0"},
    {"nine numbers", [](std::string t) { return replaced(t, "\"79160000000\",", ""); }, RecordProblem::WrongCount,
     "/settings/phones"},
    {"a wrong fingerprint",
     [](std::string t) { return replaced(t, "\"channels\": [", "\"fingerprint\": \"00000000\", \"channels\": ["); },
     RecordProblem::FingerprintDiffers, "/settings/fingerprint"},
    {"a control character in the name", [](std::string t) { return replaced(t, "\"Дача\"", "\"Да\\u0007ча\""); },
     RecordProblem::BadText, "/site/name"},
    {"a line break in the address", [](std::string t) { return replaced(t, "\"ул. 1\"", "\"ул.\\n1\""); },
     RecordProblem::BadText, "/site/address"},
    {"a tab in the notes", [](std::string t) { return replaced(t, "\"notes\": \"\"", "\"notes\": \"a\\tb\""); },
     RecordProblem::BadText, "/site/notes"},
    {"seven lines of notes",
     [](std::string t) { return replaced(t, "\"notes\": \"\"", "\"notes\": \"1\\n2\\n3\\n4\\n5\\n6\\n7\""); },
     RecordProblem::BadText, "/site/notes"},
    {"a channel name too long",
     [](std::string t) { return replaced(t, "\"Входная дверь\"", "\"" + std::string(41, 'x') + "\""); },
     RecordProblem::BadText, "/channelNames/0"},
    {"an empty name", [](std::string t) { return replaced(t, "\"Дача\"", "\"\""); }, RecordProblem::EmptyName,
     "/site/name"},
    {"an unknown variant", [](std::string t) { return replaced(t, "\"variant\": \"8\"", "\"variant\": \"7+1\""); },
     RecordProblem::UnknownWord, "/variant"},
    {"a bad time", [](std::string t) { return replaced(t, "2027-01-02T10:00:00+03:00", "2027-02-30T10:00:00+03:00"); },
     RecordProblem::BadTime, "/created"},
    {"a short digest", [](std::string t) { return replaced(t, std::string(64, 'b'), std::string(63, 'b')); },
     RecordProblem::BadSha256, "/firmware/sha256"},
    {"a firmware in a folder", [](std::string t) { return replaced(t, "\"fw.hex\"", "\"../fw.hex\""); },
     RecordProblem::BadFileName, "/firmware/fileName"},
    {"invalid UTF-8", [](std::string t) { return replaced(t, "Дача", "\xD0\x94\xD0"); }, RecordProblem::NotJson, ""},
};

TEST(SiteJson, RefusesADamagedRecordWithItsPlaceNeverMendingIt)
{
    SiteRecord record;
    record.texts.name = "Дача";
    record.texts.address = "ул. 1";
    record.texts.channelNames[0] = "Входная дверь";
    record.firmware = DeliveredFirmware{"fw.hex", std::string(64, 'b')};
    record.created = "2027-01-02T10:00:00+03:00";
    record.changed = record.created;
    const std::string good = recordText(record);
    ASSERT_TRUE(std::holds_alternative<SiteRecord>(parseRecord(good)));
    for (const Refusal& refusal : kRefusals) {
        SCOPED_TRACE(refusal.what);
        auto read = parseRecord(refusal.edit(good), "Дача/velmora-site.json");
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        const RecordError& error = std::get<RecordError>(read);
        EXPECT_EQ(error.problem, refusal.problem);
        EXPECT_EQ(error.place, refusal.place);
        EXPECT_EQ(error.path, "Дача/velmora-site.json");
    }
}

TEST(SiteJson, NotJsonNamesItsLineAndColumn)
{
    auto read = parseRecord("{\n  \"format\": \"velmora-site\",\n  \"version\" 1\n}");
    ASSERT_TRUE(std::holds_alternative<RecordError>(read));
    EXPECT_EQ(std::get<RecordError>(read).line, 3u);
    EXPECT_EQ(std::get<RecordError>(read).column, 13u);
}

// The value is named as written, whatever type the JSON library read it as:
// the refusal says «300 вне допустимых значений (0–255)».
TEST(SiteJson, AValueOutOfRangeIsNamedAsWritten)
{
    SiteRecord record = newSiteRecord();
    record.texts.name = "Склад";
    const std::string good = recordText(record);
    const std::pair<const char*, std::int64_t> cases[] = {
        {"300", 300}, {"-1", -1}, {"18446744073709551615", std::numeric_limits<std::int64_t>::max()}};
    for (const auto& [written, named] : cases) {
        SCOPED_TRACE(written);
        std::string text = good;
        text.replace(text.find("\"triggerDelay\": 20"), 18, std::string("\"triggerDelay\": ") + written);
        auto read = parseRecord(text);
        ASSERT_TRUE(std::holds_alternative<RecordError>(read));
        const RecordError& error = std::get<RecordError>(read);
        EXPECT_EQ(error.problem, RecordProblem::OutOfRange);
        EXPECT_EQ(error.number, named);
        EXPECT_EQ(error.low, 0);
        EXPECT_EQ(error.high, 255);
    }
}

} // namespace
} // namespace velmora
