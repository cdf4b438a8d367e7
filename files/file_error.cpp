/*
 * Builds the English messages and the error values for file problems. A `FileError` is put
 * together by one of the builder functions or by its caller, and `message` turns it into a line of
 * action, path and reason. The builders fill the reason for people and, where there are any, the
 * codes and numbers for programs, so both have to be changed together.
 */
#include "files/file_error.h"

#include <cstring>

namespace velmora {

std::string_view fileActionText(FileAction action)
{
    // There is no default label, so a compiler can warn when a new action has no text here. The
    // return after the switch serves values outside the list.
    switch (action) {
    case FileAction::Open:
        return "cannot open";
    case FileAction::Read:
        return "cannot read";
    case FileAction::NoSettings:
        return "no settings in";
    case FileAction::Create:
        return "cannot create";
    case FileAction::Write:
        return "cannot write";
    case FileAction::Replace:
        return "cannot replace";
    case FileAction::Verify:
        return "cannot verify";
    case FileAction::NotWritten:
        return "not written";
    }
    return "cannot use";
}

std::string FileError::message() const
{
    return std::string(fileActionText(action)) + " '" + escapeControlCharacters(path) + "': " + reason;
}

std::string escapeControlCharacters(std::string_view text)
{
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Plain `char` may be signed: a UTF-8 byte such as D0h would then be negative, pass as
        // below 20h and be escaped. As an unsigned value it is kept.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            escaped += "\\n";
        else if (c == '\r')
            escaped += "\\r";
        else if (c == '\t')
            escaped += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            escaped += {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
        else
            escaped += c;
    }
    return escaped;
}

std::string FileWarning::message() const
{
    return "warning: '" + path + "': " + reason;
}

FileError systemFileError(FileAction action, const std::string& path, int error)
{
    // For 0 `strerror` would give a text that reports no failure, hence the fixed words. `problem`
    // stays `Unspecified` until a caller sets it.
    return FileError{action, path, error != 0 ? std::strerror(error) : "unknown error", error};
}

FileError folderNotWritableRefusal(FileError cause, const std::string& folder)
{
    cause.action = FileAction::Replace;
    // The old reason is wrapped, not lost: "Permission denied" becomes "cannot create a file in
    // its folder '/srv': Permission denied". `systemError` and `nativeError` pass through
    // unchanged.
    cause.reason = "cannot create a file in its folder '" + folder + "': " + cause.reason;
    cause.problem = Problem::FolderNotWritable;
    cause.otherPath = folder;
    return cause;
}

FileError hardLinksRefusal(const std::string& path, std::uint64_t names)
{
    FileError refused{FileAction::Write, path,
                      "the file has " + std::to_string(names) +
                          " names (hard links); a new file under this name would part it from the others, which "
                          "would keep the old contents"};
    refused.problem = Problem::HardLinks;
    refused.values = {static_cast<std::int64_t>(names)};
    return refused;
}

} // namespace velmora
