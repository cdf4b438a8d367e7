// velmora-eeprom: the configurator's settings on the command line, turned
// into the HEX lines for the firmware file, the EEPROM image text or a
// patched firmware file; and the settings a HEX file holds, printed.

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "tool/command_line.h"
#include "tool/commands.h"

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The HEX lines carry their own CR LF; no translation on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    using namespace velmora::tool;

    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParseResult parsed = parseCommandLine(args);
    if (parsed.request)
        return execute(*parsed.request, stdout, stderr);

    if (!parsed.error.empty()) {
        const std::string line = parsed.error + "\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    if (!parsed.out.empty()) {
        if (auto reason = writeAll(stdout, parsed.out)) {
            report(stderr, "cannot write to standard output: " + *reason);
            return kExitIoError;
        }
    }
    return parsed.exitStatus;
}
