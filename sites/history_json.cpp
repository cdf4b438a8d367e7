#include "sites/history_json.h"

#include <algorithm>
#include <array>

#include "sites/findings_json.h"
#include "sites/json_reading.h"

namespace velmora {

using namespace json_reading;

namespace {

constexpr std::array<WordRow<HistoryAction>, 3> kActionWords{{
    {HistoryAction::Preparation, "preparation"},
    {HistoryAction::Sheet, "sheet"},
    {HistoryAction::Check, "check"},
}};

bool isFingerprint(std::string_view text)
{
    return text.size() == 8 && std::all_of(text.begin(), text.end(),
                                           [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

// The delivered firmware's name and SHA-256, each a text or null.
std::optional<RecordError> readFirmware(const Json& object, const std::string& place, HistoryEntry& entry)
{
    if (!isNull(object, "firmwareName")) {
        entry.firmwareName.emplace();
        if (auto error = readFileName(object, place, "firmwareName", kMostPathCharacters, *entry.firmwareName))
            return error;
    }
    if (isNull(object, "firmwareSha256"))
        return std::nullopt;
    entry.firmwareSha256.emplace();
    return readSha256(object, place, "firmwareSha256", *entry.firmwareSha256);
}

std::optional<RecordError> readEntry(const Json& object, const std::string& place, HistoryEntry& entry)
{
    if (!object.is_object())
        return wrongType(place, "an object");
    if (auto error = unknownKey(
            object, place,
            {"action", "time", "file", "fileSha256", "fingerprint", "firmwareName", "firmwareSha256", "check"}))
        return error;
    if (auto error = readWord(object, place, "action", kActionWords, entry.action))
        return error;
    if (auto error = readTime(object, place, "time", entry.time))
        return error;
    if (auto error = readFileName(object, place, "file", kMostPathCharacters, entry.file))
        return error;
    if (auto error = readSha256(object, place, "fileSha256", entry.fileSha256))
        return error;
    if (auto error = readText(object, place, "fingerprint", entry.fingerprint))
        return error;
    if (!isFingerprint(entry.fingerprint)) {
        RecordError error = refusal(RecordProblem::UnknownWord, child(place, "fingerprint"));
        error.value = entry.fingerprint;
        error.expected = "a fingerprint (8 hexadecimal digits, upper case)";
        return error;
    }
    if (auto error = readFirmware(object, place, entry))
        return error;
    // Findings belong to a check, and a check has them.
    const std::string checkPlace = child(place, "check");
    auto check = member(object, place, "check");
    if (auto* error = std::get_if<RecordError>(&check))
        return *error;
    const Json& findings = *std::get<const Json*>(check);
    if (entry.action != HistoryAction::Check)
        return findings.is_null() ? std::nullopt
                                  : std::optional(wrongType(checkPlace, "null (only a check has findings)"));
    if (findings.is_null())
        return wrongType(checkPlace, "an object (a check's findings)");
    entry.check.emplace();
    return readFindings(findings, checkPlace, *entry.check);
}

} // namespace

Json historyJson(const SiteHistory& history)
{
    Json out = Json::array();
    for (const HistoryEntry& entry : history) {
        Json item = Json::object();
        item["action"] = wordOf(kActionWords, entry.action);
        item["time"] = entry.time;
        item["file"] = entry.file;
        item["fileSha256"] = entry.fileSha256;
        item["fingerprint"] = entry.fingerprint;
        item["firmwareName"] = entry.firmwareName ? Json(*entry.firmwareName) : Json(nullptr);
        item["firmwareSha256"] = entry.firmwareSha256 ? Json(*entry.firmwareSha256) : Json(nullptr);
        item["check"] = entry.check ? findingsJson(*entry.check) : Json(nullptr);
        out.push_back(std::move(item));
    }
    return out;
}

std::optional<RecordError> readHistory(const Json& object, SiteHistory& history)
{
    auto found = member(object, "", "history");
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& array = *std::get<const Json*>(found);
    if (!array.is_array())
        return wrongType("/history", "an array");
    for (std::size_t index = 0; index < array.size(); ++index) {
        HistoryEntry entry;
        if (auto error = readEntry(array[index], child("/history", index), entry))
            return error;
        history.push_back(std::move(entry));
    }
    return std::nullopt;
}

} // namespace velmora
