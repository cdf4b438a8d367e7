#include "files/file_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora {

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

FileError systemFileError(FileAction action, const std::string& path, int error)
{
    if (error == ENAMETOOLONG)
        return pathTooLongRefusal(action, path);
    return FileError{action, path, Problem::Unspecified, error, error != 0 ? std::strerror(error) : std::string()};
}

FileError pathTooLongRefusal(FileAction action, const std::string& path)
{
    std::size_t longest = 0;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    FileError refused{action, path, Problem::PathTooLong, ENAMETOOLONG, std::strerror(ENAMETOOLONG)};
    refused.details.count = static_cast<std::int64_t>(path.size());
    refused.details.longestName = longest;
    return refused;
}

FileError createdMeanwhileRefusal(FileError cause)
{
    cause.action = FileAction::Create;
    cause.problem = Problem::CreatedMeanwhile;
    return cause;
}

FileError folderNotWritableRefusal(FileError cause, const std::string& folder)
{
    cause.action = FileAction::Replace;
    cause.details.cause = cause.problem;
    cause.problem = Problem::FolderNotWritable;
    cause.otherPath = folder;
    return cause;
}

FileError hardLinksRefusal(const std::string& path, std::uint64_t names)
{
    FileError refused{FileAction::Write, path, Problem::HardLinks};
    refused.details.count = static_cast<std::int64_t>(names);
    return refused;
}

} // namespace velmora
