#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace velmora {

// Writes a file so that readers see either the old file or the complete new
// one: the content goes to a temporary file in the same folder, which is
// flushed to disk and then renamed over the target. On any failure the
// temporary file is removed and an existing target is left as it was.
// An existing target that cannot be written to (read-only) is not replaced.

// Takes the next piece of the content; false when the write failed, and the
// producer should stop.
using ContentSink = std::function<bool(std::string_view piece)>;
// Hands the whole content to `write`, piece by piece; a FileError refuses
// the write and nothing is written.
using ContentProducer = std::function<std::optional<FileError>(const ContentSink& write)>;
// Gets the written (temporary) file opened for reading at its start; a
// problem refuses the write (FileAction::Verify, its kind, line and details)
// and the target stays as it was.
using WrittenFileCheck = std::function<std::optional<FileError>(std::FILE* written)>;

// Memory does not grow with the content: each piece goes to the file as it comes.
std::optional<FileError> writeFileAtomically(const std::string& path, const ContentProducer& produce,
                                             const WrittenFileCheck& check = {});

// The same for content already in memory. `check`, when given, is shown the
// temporary file's contents as read back from the file system after the flush.
using WrittenCheck = std::function<std::optional<FileError>(std::string_view written)>;
std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes,
                                             const WrittenCheck& check = {});

} // namespace velmora
