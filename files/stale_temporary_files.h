#pragma once

#include <string>
#include <string_view>

namespace velmora {

// The names this program gives its temporary files beside a target: ".velmora-"
// and six lower-case hex digits, short so that they fit beside a target name of
// any length.
std::string randomTemporaryFileName();
bool isTemporaryFileName(std::string_view name);

// A writer killed outright (SIGKILL, a power cut) leaves its temporary file
// behind where the file system had no unnamed files, or in the instant
// between naming the new file and renaming it over the target. This removes
// such files from the folder `folderFd`, except the one named `kept` (the
// file just written): names of the form above only, regular files only (a
// link or a folder of that name stays), unchanged for over a minute, and
// without a living writer. A writer holds an exclusive lock (flock) on its
// temporary file for as long as it lives; a file that cannot be opened, or
// whose lock cannot be taken, stays. Best effort: nothing it meets is an
// error.
void removeStaleTemporaryFiles(int folderFd, std::string_view kept);

} // namespace velmora
