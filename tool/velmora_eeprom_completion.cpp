// velmora-eeprom-completion: writes the bash completion of velmora-eeprom,
// made from the tool's command table, to FILE. The build runs it to make
// the script the package installs.
// Usage: velmora-eeprom-completion FILE

#include <cstdio>
#include <optional>
#include <string>

#include "tool/bash_completion.h"
#include "tool/messages.h"

int main(int argc, char** argv)
{
    using namespace velmora::tool;
    if (argc != 2) {
        std::fputs("usage: velmora-eeprom-completion FILE\n", stderr);
        return kExitUsageError;
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    std::optional<std::string> reason = file ? writeAll(file, bashCompletion()) : std::string("cannot open it");
    if (file && std::fclose(file) != 0 && !reason)
        reason = "cannot close it";
    if (reason) {
        std::fprintf(stderr, "velmora-eeprom-completion: %s: %s\n", argv[1], reason->c_str());
        return kExitIoError;
    }
    return kExitOk;
}
