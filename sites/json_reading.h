#pragma once

// The pieces every reader of our JSON files is made of: a value taken from
// its place or refused with that place, and the refusals themselves. Used by
// the readers of the settings, the site records and the templates.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sites/record_problem.h"
#include "sites/site_json.h"

namespace velmora::json_reading {

RecordError refusal(RecordProblem problem, std::string place);
RecordError wrongType(const std::string& place, std::string expected);

// The JSON pointer of a member or an entry under `place`.
std::string child(const std::string& place, std::string_view key);
std::string child(const std::string& place, std::size_t index);

// Every key of `object` is one of `known`.
std::optional<RecordError> unknownKey(const Json& object, const std::string& place,
                                      const std::vector<std::string_view>& known);

// The member `key` of `object`, which must be there.
std::variant<const Json*, RecordError> member(const Json& object, const std::string& place, std::string_view key);

// A whole number from `low` to `high`.
std::variant<std::int64_t, RecordError> wholeNumber(const Json& value, const std::string& place, std::int64_t low,
                                                    std::int64_t high);

std::variant<std::string, RecordError> textValue(const Json& value, const std::string& place);

// A site's text, held to its row's rules.
std::optional<RecordError> checkedText(const std::string& value, const SiteTextRow& row, const std::string& place);

// An array of exactly `count` entries.
std::optional<RecordError> checkedArray(const Json& value, const std::string& place, std::size_t count);

// The text parsed, refusing a key given twice in one object; an object
// whose "format" is `format` and whose "version" is from `oldest` to
// `newest` (the versions this program reads of that format).
std::variant<Json, RecordError> formatObject(std::string_view text, std::string_view format, int newest, int oldest);

// The longest file name a record keeps (a firmware's), and the longest path
// (a file the history names outside the site's folder).
inline constexpr int kMostFileNameCharacters = 255;
inline constexpr int kMostPathCharacters = 4096;

// Whether `text` is 64 lower-case hexadecimal digits.
bool isSha256(std::string_view text);

// The text under `key` of `object` at `place`, held to what a record keeps
// there: a time (site_time.h), a SHA-256.
std::optional<RecordError> readTime(const Json& object, const std::string& place, std::string_view key,
                                    std::string& time);
std::optional<RecordError> readSha256(const Json& object, const std::string& place, std::string_view key,
                                      std::string& sha256);

// A file's name or path under `key`: not empty, one line of at most
// `maxCharacters`; else refused as a bad file name.
std::optional<RecordError> readFileName(const Json& object, const std::string& place, std::string_view key,
                                        int maxCharacters, std::string& name);

// "variant" and "settings" of a record or a template.
std::optional<RecordError> readVariant(const Json& object, FirmwareVariant& variant);
std::optional<RecordError> readSettings(const Json& object, Configuration& settings, bool withPhones);

// A word of a table of them, as a record keeps a value of an enum.
template <class Value>
struct WordRow {
    Value value;
    std::string_view word;
};

template <class Value, std::size_t N>
std::string_view wordOf(const std::array<WordRow<Value>, N>& table, Value value)
{
    for (const WordRow<Value>& row : table)
        if (row.value == value)
            return row.word;
    return table[0].word;
}

template <class Value, std::size_t N>
std::string wordList(const std::array<WordRow<Value>, N>& table)
{
    std::string list;
    for (std::size_t index = 0; index < N; ++index)
        list += (index == 0 ? "" : index + 1 == N ? " or " : ", ") + std::string(table[index].word);
    return list;
}

template <class Value, std::size_t N>
std::optional<RecordError> readWord(const Json& object, const std::string& place, std::string_view key,
                                    const std::array<WordRow<Value>, N>& table, Value& into)
{
    auto found = member(object, place, key);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    auto text = textValue(*std::get<const Json*>(found), child(place, key));
    if (auto* error = std::get_if<RecordError>(&text))
        return *error;
    for (const WordRow<Value>& row : table)
        if (row.word == std::get<std::string>(text)) {
            into = row.value;
            return std::nullopt;
        }
    RecordError error = refusal(RecordProblem::UnknownWord, child(place, key));
    error.value = std::get<std::string>(text);
    error.expected = wordList(table);
    return error;
}

template <class Number>
std::optional<RecordError> readNumber(const Json& object, const std::string& place, std::string_view key,
                                      std::int64_t high, Number& into)
{
    auto found = member(object, place, key);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    auto number = wholeNumber(*std::get<const Json*>(found), child(place, key), 0, high);
    if (auto* error = std::get_if<RecordError>(&number))
        return *error;
    into = static_cast<Number>(std::get<std::int64_t>(number));
    return std::nullopt;
}

// A whole number from 0 to `high`, or null (none).
std::optional<RecordError> readOptionalNumber(const Json& object, const std::string& place, std::string_view key,
                                              std::int64_t high, std::optional<unsigned>& into);

// A text that may be empty: one line of at most kMostPathCharacters.
std::optional<RecordError> readText(const Json& object, const std::string& place, std::string_view key,
                                    std::string& into);

// Whether `object` holds `key` as null.
bool isNull(const Json& object, std::string_view key);

template <class T>
std::variant<T, RecordError> withPath(std::variant<T, RecordError> result, const std::string& path)
{
    if (auto* error = std::get_if<RecordError>(&result))
        error->path = path;
    return result;
}

// The labels under `key`: channel names or number owners.
template <std::size_t N>
std::optional<RecordError> readLabels(const Json& object, const std::string& place, const SiteTextRow& row,
                                      std::array<std::string, N>& labels)
{
    auto found = member(object, place, row.jsonKey);
    if (auto* error = std::get_if<RecordError>(&found))
        return *error;
    const Json& array = *std::get<const Json*>(found);
    const std::string arrayPlace = child(place, row.jsonKey);
    if (auto error = checkedArray(array, arrayPlace, N))
        return error;
    for (std::size_t index = 0; index < N; ++index) {
        auto value = textValue(array[index], child(arrayPlace, index));
        if (auto* error = std::get_if<RecordError>(&value))
            return *error;
        labels[index] = std::get<std::string>(value);
        if (auto error = checkedText(labels[index], row, child(arrayPlace, index)))
            return error;
    }
    return std::nullopt;
}

template <std::size_t N>
Json labelsJson(const std::array<std::string, N>& labels)
{
    Json array = Json::array();
    for (const std::string& label : labels)
        array.push_back(label);
    return array;
}

} // namespace velmora::json_reading
