#pragma once

// Why a site's record, or a template, is refused, as data: the kind, the
// place in the record and the facts each kind names. The tool words it in
// English, the window in Russian; nothing here says it in words. A record
// is refused whole and never mended: a setting out of range is not cut, a
// missing key is not taken as its default.

#include <cstdint>
#include <optional>
#include <string>

#include "files/file_error.h"
#include "settings/phone_check.h"
#include "settings/site_line.h"

namespace velmora {

enum class RecordProblem {
    None,
    NotRead,            // the file could not be read: `file` says why
    NotJson,            // line, column: where the JSON text stops making sense
    DuplicateKey,       // value: a key given twice in one object (which one counts is anybody's guess)
    NotAnObject,        // the record's text is JSON but not an object
    UnknownFormat,      // "format" is missing or names another kind of file; value: what it says
    UnsupportedVersion, // "version": a newer or unknown one; number: that version (0 when not a number)
    MissingKey,         // place: the key that is not there
    UnknownKey,         // place: a key this version does not have (a typing mistake, perhaps)
    WrongType,          // place; expected: "a number", "a text", "an array", "an object", "true or false"
    WrongCount,         // place: an array; number: the entries it has; low: the entries it must have
    OutOfRange,         // place; number: the value; low, high: what the setting takes
    UnknownWord,        // place; value: the word found (a contact, a purpose, a variant)
    BadPhone,           // place; phone: what the settings refuse in it
    BadText,            // place; text: what the text check refuses (control characters among others)
    EmptyName,          // place: the site's or the template's name is empty
    BadFileName,        // place; value: a firmware's file name that is empty or holds a folder
    BadTime,            // place; value: a time that is not "YYYY-MM-DDThh:mm:ss±hh:mm"
    BadSha256,          // place; value: not 64 hexadecimal digits
    FingerprintDiffers, // place; value: the fingerprint the record gives; expected: the settings'
};

struct RecordError {
    RecordProblem problem = RecordProblem::None;
    std::string path;  // the record's file, as given; empty for a text that came from no file
    std::string place; // where in the record, as a JSON pointer: "/settings/channels/3/triggerDelay"
    std::size_t line = 0;
    std::size_t column = 0;
    std::string value{};
    std::string expected{};
    std::int64_t number = 0;
    std::int64_t low = 0;
    std::int64_t high = 0;
    std::optional<PhoneProblem> phone{};
    SiteCheck text{};
    std::optional<FileError> file{}; // NotRead

    bool operator==(const RecordError&) const = default;
};

} // namespace velmora
