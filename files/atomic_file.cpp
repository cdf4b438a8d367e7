#include "files/atomic_file.h"

namespace velmora {

std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes, const WrittenCheck& check)
{
    const ContentProducer produce = [bytes](const ContentSink& write) -> std::optional<FileError> {
        write(bytes);
        return std::nullopt;
    };
    if (!check)
        return writeFileAtomically(path, produce);
    // Reads one byte past the intended size, so that a longer file shows as different.
    return writeFileAtomically(path, produce, [&check, &bytes](std::FILE* written) {
        std::string back(bytes.size() + 1, '\0');
        back.resize(std::fread(back.data(), 1, back.size(), written));
        if (std::ferror(written))
            return std::optional<FileError>(FileError{FileAction::Verify, {}, Problem::WrittenNotReadable});
        return check(back);
    });
}

} // namespace velmora
