#include "files/whole_file.h"

#include <cerrno>

#include "files/input_file.h"

namespace velmora {

std::variant<std::string, FileError> readWholeFile(const std::string& path, std::size_t limit)
{
    InputFile file(path);
    if (file.error())
        return *file.error();
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const long got = file.read(buffer, sizeof buffer);
        if (got < 0)
            return systemFileError(FileAction::Read, path, errno);
        if (got == 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        if (bytes.size() > limit) {
            FileError error{.action = FileAction::Read, .path = path, .problem = Problem::FileTooLarge};
            error.details.count = static_cast<std::int64_t>(limit);
            return error;
        }
    }
}

} // namespace velmora
