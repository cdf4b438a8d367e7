#include "files/file_error.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora {

std::string_view fileActionText(FileAction action)
{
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
    return "warning: '" + escapeControlCharacters(path) + "': " + reason;
}

FileError systemFileError(FileAction action, const std::string& path, int error)
{
    if (error == ENAMETOOLONG)
        return pathTooLongRefusal(action, path);
    return FileError{action, path, error != 0 ? std::strerror(error) : "unknown error", error};
}

FileError pathTooLongRefusal(FileAction action, const std::string& path)
{
    // A file system takes names of at most 255 bytes (NAME_MAX).
    constexpr std::size_t kLongestName = 255;
    std::size_t longest = 0;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos)
            end = path.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    std::string reason = "the path is too long for the system: ";
    if (longest > kLongestName)
        reason += "a name in it has " + std::to_string(longest) + " bytes, more than the " +
                  std::to_string(kLongestName) + " a name may have";
    else
        reason += "it has " + std::to_string(path.size()) + " bytes";
    FileError refused{action, path, std::move(reason), ENAMETOOLONG, Problem::PathTooLong};
    refused.values = {static_cast<std::int64_t>(path.size()), static_cast<std::int64_t>(longest)};
    return refused;
}

FileError createdMeanwhileRefusal(FileError cause)
{
    cause.action = FileAction::Create;
    cause.reason = "another program created a file of this name while this one was being written; nothing was written";
    cause.problem = Problem::CreatedMeanwhile;
    return cause;
}

FileError folderNotWritableRefusal(FileError cause, const std::string& folder)
{
    cause.action = FileAction::Replace;
    cause.reason = "cannot create a file in its folder '" + escapeControlCharacters(folder) + "': " + cause.reason;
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
