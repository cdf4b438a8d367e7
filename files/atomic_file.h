#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"

namespace velmora {

// Writes `bytes` to `path` so that readers see either the old file or the
// complete new one: the bytes go to a temporary file in the same folder,
// which is flushed to disk and then renamed over the target. On any failure
// the temporary file is removed and an existing target is left as it was.
// An existing target that cannot be written to (read-only) is not replaced.
//
// `check`, when given, is shown the temporary file's contents as read back
// from the file system after the flush; a reason from it refuses the write
// (FileAction::Verify) and the target stays as it was.
using WrittenCheck = std::function<std::optional<std::string>(std::string_view written)>;
std::optional<FileError> writeFileAtomically(const std::string& path, std::string_view bytes,
                                             const WrittenCheck& check = {});

} // namespace velmora
