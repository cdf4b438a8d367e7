#include "files/file_error.h"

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
    return std::string(fileActionText(action)) + " '" + path + "': " + reason;
}

std::string FileWarning::message() const
{
    return "warning: '" + path + "': " + reason;
}

FileError systemFileError(FileAction action, const std::string& path, int error)
{
    return FileError{action, path, error != 0 ? std::strerror(error) : "unknown error", error};
}

} // namespace velmora
