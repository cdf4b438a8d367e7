#include "sites/json_reading.h"

#include <algorithm>
#include <limits>
#include <set>

#include "settings/site_line.h"
#include "sites/site_time.h"

namespace velmora::json_reading {

namespace {

void placeInText(std::string_view text, std::size_t byte, RecordError& error)
{
    byte = std::min(byte, text.size());
    error.line = 1;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at + 1 < byte; ++at)
        if (text[at] == '\n') {
            ++error.line;
            lineStart = at + 1;
        }
    error.column = byte > lineStart ? byte - lineStart : 1;
}

// Builds the value as nlohmann-json's own reader does, and also notes a key
// given twice in one object and where the text stops making sense, which
// the library's exceptions do not all carry (a number too large for a
// double is refused without its place).
class RecordReader {
public:
    explicit RecordReader(Json& result) : dom_(result, false) {}

    bool null() { return dom_.null(); }
    bool boolean(bool value) { return dom_.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const std::string& text) { return dom_.number_float(value, text); }
    bool string(std::string& value) { return dom_.string(value); }
    bool binary(Json::binary_t& value) { return dom_.binary(value); }
    bool start_object(std::size_t count)
    {
        keys_.emplace_back();
        return dom_.start_object(count);
    }
    bool key(std::string& value)
    {
        if (!keys_.empty() && !keys_.back().insert(value).second && !duplicate_)
            duplicate_ = value;
        return dom_.key(value);
    }
    bool end_object()
    {
        if (!keys_.empty())
            keys_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t count) { return dom_.start_array(count); }
    bool end_array() { return dom_.end_array(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&)
    {
        failedAt_ = position;
        return false;
    }

    const std::optional<std::string>& duplicate() const { return duplicate_; }
    const std::optional<std::size_t>& failedAt() const { return failedAt_; }

private:
    nlohmann::detail::json_sax_dom_parser<Json> dom_;
    std::vector<std::set<std::string>> keys_;
    std::optional<std::string> duplicate_;
    std::optional<std::size_t> failedAt_;
};

// The text parsed, refusing a key given twice in one object.
std::variant<Json, RecordError> parseJson(std::string_view text)
{
    Json parsed;
    RecordReader reader(parsed);
    const bool read = Json::sax_parse(text, &reader);
    if (!read || reader.failedAt()) {
        RecordError error = refusal(RecordProblem::NotJson, {});
        placeInText(text, reader.failedAt().value_or(text.size()), error);
        return error;
    }
    if (reader.duplicate()) {
        RecordError error = refusal(RecordProblem::DuplicateKey, {});
        error.value = *reader.duplicate();
        return error;
    }
    return parsed;
}

// "format" and "version" at the top of `object`.
std::optional<RecordError> checkFormat(const Json& object, std::string_view format, int newest, int oldest)
{
    const auto found = object.find("format");
    if (found == object.end() || !found->is_string() || found->get<std::string>() != format) {
        RecordError error = refusal(RecordProblem::UnknownFormat, "/format");
        if (found != object.end() && found->is_string())
            error.value = found->get<std::string>();
        error.expected = std::string(format);
        return error;
    }
    const auto version = object.find("version");
    if (version == object.end())
        return refusal(RecordProblem::MissingKey, "/version");
    if (!version->is_number_integer() || version->get<std::int64_t>() < oldest ||
        version->get<std::int64_t>() > newest) {
        RecordError error = refusal(RecordProblem::UnsupportedVersion, "/version");
        error.number = version->is_number_integer() ? version->get<std::int64_t>() : 0;
        error.low = newest; // the newest this program reads, for the words
        return error;
    }
    return std::nullopt;
}

} // namespace

RecordError refusal(RecordProblem problem, std::string place)
{
    RecordError error;
    error.problem = problem;
    error.place = std::move(place);
    return error;
}

RecordError wrongType(const std::string& place, std::string expected)
{
    RecordError error = refusal(RecordProblem::WrongType, place);
    error.expected = std::move(expected);
    return error;
}

std::string child(const std::string& place, std::string_view key)
{
    return place + "/" + std::string(key);
}

std::string child(const std::string& place, std::size_t index)
{
    return place + "/" + std::to_string(index);
}

// Every key of `object` is one of `known`.
std::optional<RecordError> unknownKey(const Json& object, const std::string& place,
                                      const std::vector<std::string_view>& known)
{
    for (const auto& item : object.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            return refusal(RecordProblem::UnknownKey, child(place, item.key()));
    return std::nullopt;
}

// The member `key` of `object`, which must be there.
std::variant<const Json*, RecordError> member(const Json& object, const std::string& place, std::string_view key)
{
    const auto found = object.find(std::string(key));
    if (found == object.end())
        return refusal(RecordProblem::MissingKey, child(place, key));
    return &*found;
}

// A whole number from `low` to `high`.
std::variant<std::int64_t, RecordError> wholeNumber(const Json& value, const std::string& place, std::int64_t low,
                                                    std::int64_t high)
{
    if (!value.is_number_integer())
        return wrongType(place, "a whole number");
    RecordError error = refusal(RecordProblem::OutOfRange, place);
    error.low = low;
    error.high = high;
    // Only a number past what int64 holds is named by int64's largest: any
    // other is named as it is written (nlohmann-json reads 300 as unsigned).
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        error.number = std::numeric_limits<std::int64_t>::max();
        return error;
    }
    const auto number = value.get<std::int64_t>();
    if (number < low || number > high) {
        error.number = number;
        return error;
    }
    return number;
}

std::variant<std::string, RecordError> textValue(const Json& value, const std::string& place)
{
    if (!value.is_string())
        return wrongType(place, "a text");
    return value.get<std::string>();
}

// A site's text, held to its row's rules.
std::optional<RecordError> checkedText(const std::string& value, const SiteTextRow& row, const std::string& place)
{
    const SiteCheck check = checkSiteText(value, row.maxCharacters, row.maxLines);
    if (check.problem == SiteProblem::None)
        return std::nullopt;
    RecordError error = refusal(RecordProblem::BadText, place);
    error.text = check;
    return error;
}

// An array of exactly `count` entries.
std::optional<RecordError> checkedArray(const Json& value, const std::string& place, std::size_t count)
{
    if (!value.is_array())
        return wrongType(place, "an array");
    if (value.size() != count) {
        RecordError error = refusal(RecordProblem::WrongCount, place);
        error.number = static_cast<std::int64_t>(value.size());
        error.low = static_cast<std::int64_t>(count);
        return error;
    }
    return std::nullopt;
}

std::optional<RecordError> readVariant(const Json& object, FirmwareVariant& variant)
{
    auto found = member(object, "", "variant");
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    auto name = textValue(*std::get<const Json*>(found), "/variant");
    if (auto* error = std::get_if<RecordError>(&name))
        return *error;
    const std::optional<FirmwareVariant> named = variantNamed(std::get<std::string>(name));
    if (!named) {
        RecordError error = refusal(RecordProblem::UnknownWord, "/variant");
        error.value = std::get<std::string>(name);
        error.expected = "8, 6+1, 5+2 or 4+3";
        return error;
    }
    variant = *named;
    return std::nullopt;
}

std::optional<RecordError> readSettings(const Json& object, Configuration& settings, bool withPhones)
{
    auto found = member(object, "", "settings");
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    auto read = settingsFromJson(*std::get<const Json*>(found), "/settings", withPhones);
    if (auto* error = std::get_if<RecordError>(&read))
        return *error;
    settings = std::get<Configuration>(read);
    return std::nullopt;
}

std::variant<Json, RecordError> formatObject(std::string_view text, std::string_view format, int newest, int oldest)
{
    auto parsed = parseJson(text);
    if (auto* error = std::get_if<RecordError>(&parsed))
        return *error;
    Json& object = std::get<Json>(parsed);
    if (!object.is_object())
        return refusal(RecordProblem::NotAnObject, "");
    if (auto error = checkFormat(object, format, newest, oldest))
        return *error;
    return std::move(object);
}

bool isSha256(std::string_view text)
{
    return text.size() == 64 && std::all_of(text.begin(), text.end(),
                                            [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

namespace {

std::variant<std::string, RecordError> memberText(const Json& object, const std::string& place, std::string_view key)
{
    auto found = member(object, place, key);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    return textValue(*std::get<const Json*>(found), child(place, key));
}

} // namespace

std::optional<RecordError> readTime(const Json& object, const std::string& place, std::string_view key,
                                    std::string& time)
{
    auto value = memberText(object, place, key);
    if (auto* error = std::get_if<RecordError>(&value))
        return *error;
    time = std::get<std::string>(value);
    if (!isRecordTime(time)) {
        RecordError error = refusal(RecordProblem::BadTime, child(place, key));
        error.value = time;
        return error;
    }
    return std::nullopt;
}

std::optional<RecordError> readSha256(const Json& object, const std::string& place, std::string_view key,
                                      std::string& sha256)
{
    auto value = memberText(object, place, key);
    if (auto* error = std::get_if<RecordError>(&value))
        return *error;
    sha256 = std::get<std::string>(value);
    if (!isSha256(sha256)) {
        RecordError error = refusal(RecordProblem::BadSha256, child(place, key));
        error.value = sha256;
        return error;
    }
    return std::nullopt;
}

std::optional<RecordError> readFileName(const Json& object, const std::string& place, std::string_view key,
                                        int maxCharacters, std::string& name)
{
    auto value = memberText(object, place, key);
    if (auto* error = std::get_if<RecordError>(&value))
        return *error;
    name = std::get<std::string>(value);
    const SiteCheck check = checkSiteText(name, maxCharacters);
    if (name.empty() || check.problem != SiteProblem::None) {
        RecordError error = refusal(RecordProblem::BadFileName, child(place, key));
        error.value = name;
        error.text = check;
        return error;
    }
    return std::nullopt;
}

std::optional<RecordError> readOptionalNumber(const Json& object, const std::string& place, std::string_view key,
                                              std::int64_t high, std::optional<unsigned>& into)
{
    auto found = member(object, place, key);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& value = *std::get<const Json*>(found);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_number_integer())
        return wrongType(child(place, key), "a whole number or null");
    unsigned number = 0;
    if (auto error = readNumber(object, place, key, high, number))
        return error;
    into = number;
    return std::nullopt;
}

// A text that may be empty: one line of at most kMostPathCharacters.
std::optional<RecordError> readText(const Json& object, const std::string& place, std::string_view key,
                                    std::string& into)
{
    auto found = member(object, place, key);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    auto text = textValue(*std::get<const Json*>(found), child(place, key));
    if (auto* error = std::get_if<RecordError>(&text))
        return *error;
    into = std::get<std::string>(text);
    const SiteCheck check = checkSiteText(into, kMostPathCharacters);
    if (check.problem == SiteProblem::None)
        return std::nullopt;
    RecordError error = refusal(RecordProblem::BadText, child(place, key));
    error.text = check;
    return error;
}

bool isNull(const Json& object, std::string_view key)
{
    const auto found = object.find(std::string(key));
    return found != object.end() && found->is_null();
}

// A setting's value as show --json and diff --json give it: a word, a phone, a number.

} // namespace velmora::json_reading
