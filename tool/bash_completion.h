#pragma once

// The bash completion of velmora-eeprom, written from the command table:
// the commands, each command's options, the keys, words and numbers the
// settings options take, and file names where a file is expected.

#include <string>

namespace velmora::tool {

// The completion script, as installed in bash-completion/completions/.
std::string bashCompletion();

} // namespace velmora::tool
