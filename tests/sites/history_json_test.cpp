#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "sites/site_json.h"
#include "tests/support/sample_history.h"
#include "tests/support/sample_site.h"

namespace velmora {
namespace {

SiteRecord siteWithHistory()
{
    SiteRecord record;
    record.texts = testing::sampleSiteTexts();
    record.settings = testing::sampleSiteSettings();
    record.variant = testing::kSampleSiteVariant;
    record.created = "2027-01-02T22:10:05+03:00";
    record.changed = "2027-01-09T16:40:13+03:00";
    record.history = testing::sampleHistory();
    return record;
}

// Where a refused record is refused, for a failing test's message.
std::string refusedAt(const std::variant<SiteRecord, RecordError>& read)
{
    const RecordError* error = std::get_if<RecordError>(&read);
    return error ? error->place + " (" + std::to_string(static_cast<int>(error->problem)) + ")" : "read";
}

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("no '" + std::string(from) + "' in the record");
    return text.replace(at, from.size(), to);
}

TEST(HistoryJson, EveryEntryAndFindingRoundTripsExactly)
{
    const SiteRecord record = siteWithHistory();
    const std::string text = recordText(record);
    EXPECT_NE(text.find("\"version\": 2,"), std::string::npos);
    auto read = parseRecord(text);
    ASSERT_TRUE(std::holds_alternative<SiteRecord>(read)) << refusedAt(read);
    EXPECT_EQ(std::get<SiteRecord>(read), record);
    EXPECT_EQ(recordText(std::get<SiteRecord>(read)), text);
}

TEST(HistoryJson, DifferencesAreKeptUnderTheKeysDiffGivesThem)
{
    const std::string text = recordText(siteWithHistory());
    const Json history = Json::parse(text)["history"];
    ASSERT_EQ(history.size(), 5u);
    EXPECT_EQ(history[0]["action"], "preparation");
    EXPECT_EQ(history[1]["action"], "sheet");
    EXPECT_TRUE(history[1]["firmwareName"].is_null());
    const Json& findings = history[3]["check"];
    EXPECT_EQ(findings["result"], "differs");
    EXPECT_EQ(findings["settings"][0], Json::parse(R"({"setting":"contact","channel":5,"expected":"nc","read":"no"})"));
    EXPECT_EQ(findings["settings"][2], Json::parse(R"({"setting":"armingDelay","expected":90,"read":60})"));
    EXPECT_EQ(findings["settings"][3],
              Json::parse(R"({"setting":"phones","phone":3,"expected":"79031112233","read":"79160000000"})"));
    EXPECT_EQ(findings["chip"]["configuration"]["firstAddress"], 0x2007);
    EXPECT_EQ(findings["programVariant"], "8");
    EXPECT_EQ(history[4]["check"]["programNotCompared"], "read-back-has-no-program");
}

TEST(HistoryJson, AVersion1RecordIsReadWithNoHistoryAndWrittenAsVersion2)
{
    SiteRecord record = siteWithHistory();
    record.history.clear();
    const std::string old =
        replaced(replaced(recordText(record), "\"version\": 2", "\"version\": 1"), ",\n  \"history\": []", "");
    auto read = parseRecord(old);
    ASSERT_TRUE(std::holds_alternative<SiteRecord>(read)) << refusedAt(read);
    EXPECT_EQ(std::get<SiteRecord>(read), record);
    EXPECT_NE(recordText(std::get<SiteRecord>(read)).find("\"version\": 2,"), std::string::npos);

    auto withHistory = parseRecord(replaced(recordText(siteWithHistory()), "\"version\": 2", "\"version\": 1"));
    ASSERT_TRUE(std::holds_alternative<RecordError>(withHistory));
    EXPECT_EQ(std::get<RecordError>(withHistory).problem, RecordProblem::UnknownKey);
    EXPECT_EQ(std::get<RecordError>(withHistory).place, "/history");
}

struct Damage {
    const char* what;
    std::string_view from;
    std::string_view to;
    RecordProblem problem;
    const char* place;
};

const Damage kDamages[] = {
    {"no history", ",\n  \"history\": [", ",\n  \"histori\": [", RecordProblem::UnknownKey, "/histori"},
    {"an unknown action", "\"action\": \"sheet\"", "\"action\": \"print\"", RecordProblem::UnknownWord,
     "/history/1/action"},
    {"a time without its offset", "\"time\": \"2027-01-09T16:40:12+03:00\"", "\"time\": \"2027-01-09 16:40\"",
     RecordProblem::BadTime, "/history/0/time"},
    {"an empty file", "\"file\": \"Дача Ивановых 5+2 2027-01-09 16-40.pdf\"", "\"file\": \"\"",
     RecordProblem::BadFileName, "/history/1/file"},
    {"a short SHA-256", "\"fileSha256\": \"1111", "\"fileSha256\": \"111", RecordProblem::BadSha256,
     "/history/0/fileSha256"},
    {"a fingerprint in lower case", "\"fingerprint\": \"3A5F09C2\"", "\"fingerprint\": \"3a5f09c2\"",
     RecordProblem::UnknownWord, "/history/0/fingerprint"},
    {"findings on a sheet", "\"firmwareSha256\": null,\n      \"check\": null",
     "\"firmwareSha256\": null,\n      \"check\": {}", RecordProblem::WrongType, "/history/1/check"},
    {"an unknown result", "\"result\": \"match\"", "\"result\": \"ok\"", RecordProblem::UnknownWord,
     "/history/2/check/result"},
    {"an unknown setting", "\"setting\": \"contact\"", "\"setting\": \"contacts\"", RecordProblem::UnknownWord,
     "/history/3/check/settings/0/setting"},
    {"a ninth channel", "\"channel\": 5,\n            \"expected\"", "\"channel\": 9,\n            \"expected\"",
     RecordProblem::OutOfRange, "/history/3/check/settings/0/channel"},
    {"a channel for a setting held once", "\"setting\": \"armingDelay\",",
     "\"setting\": \"armingDelay\", \"channel\": 1,", RecordProblem::UnknownKey, "/history/3/check/settings/2/channel"},
    {"a contact word unknown", "\"expected\": \"nc\"", "\"expected\": \"NC\"", RecordProblem::UnknownWord,
     "/history/3/check/settings/0/expected"},
    {"a short number", "\"read\": \"79160000000\"", "\"read\": \"7916000000\"", RecordProblem::BadPhone,
     "/history/3/check/settings/3/read"},
    {"a negative count", "\"differing\": 412", "\"differing\": -1", RecordProblem::OutOfRange,
     "/history/3/check/chip/program/differing"},
    {"an address as text", "\"firstAddress\": 8199", "\"firstAddress\": \"2007h\"", RecordProblem::WrongType,
     "/history/3/check/chip/configuration/firstAddress"},
    {"an unknown variant", "\"programVariant\": \"8\"", "\"programVariant\": \"8ch\"", RecordProblem::UnknownWord,
     "/history/3/check/programVariant"},
    {"a missing report", ",\n        \"report\": \"Акт", ",\n        \"reprt\": \"Акт", RecordProblem::UnknownKey,
     "/history/3/check/reprt"},
};

TEST(HistoryJson, ADamagedHistoryIsRefusedWithItsPlaceNeverMended)
{
    const std::string good = recordText(siteWithHistory());
    for (const Damage& damage : kDamages) {
        auto read = parseRecord(replaced(good, damage.from, damage.to));
        ASSERT_TRUE(std::holds_alternative<RecordError>(read)) << damage.what;
        EXPECT_EQ(std::get<RecordError>(read).problem, damage.problem) << damage.what;
        EXPECT_EQ(std::get<RecordError>(read).place, damage.place) << damage.what;
    }
}

TEST(HistoryJson, ACheckWithoutItsFindingsIsRefused)
{
    SiteRecord record = siteWithHistory();
    const std::string text = recordText(record);
    const std::size_t at = text.find("\"check\": {");
    ASSERT_NE(at, std::string::npos);
    // The first check's findings object, braces balanced, taken out.
    std::size_t end = at + 9;
    for (int depth = 0;; ++end) {
        depth += text[end] == '{' ? 1 : text[end] == '}' ? -1 : 0;
        if (depth == 0)
            break;
    }
    auto read = parseRecord(text.substr(0, at) + "\"check\": null" + text.substr(end + 1));
    ASSERT_TRUE(std::holds_alternative<RecordError>(read));
    EXPECT_EQ(std::get<RecordError>(read).problem, RecordProblem::WrongType);
    EXPECT_EQ(std::get<RecordError>(read).place, "/history/2/check");
}

} // namespace
} // namespace velmora
