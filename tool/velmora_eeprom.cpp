// velmora-eeprom: the configurator's settings on the command line, turned
// into the HEX lines for the firmware file, the EEPROM image text or a
// patched firmware file; and the settings a HEX file holds, printed.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include "files/windows_api.h"
// After windows.h, which it builds on.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include "files/windows_system.h"
#endif

#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/terminal.h"

namespace {

// The arguments after the program's name, in UTF-8. On Windows they are
// taken as the system holds them (UTF-16): `argv` has them in the ANSI code
// page, where a file name such as "Конфиг.txt" may have lost its letters.
std::vector<std::string> argumentsOf(int argc, char** argv)
{
#ifdef _WIN32
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        std::vector<std::string> args;
        for (int i = 1; i < count; ++i)
            args.push_back(velmora::utf8FromWide(wide[i]));
        ::LocalFree(wide);
        return args;
    }
#endif
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#ifdef _WIN32
// The tool writes UTF-8 (file names, "→" in diff's lines). A console shows
// bytes in its own code page (866 or 1251 on a Russian Windows), so while
// the tool runs in one, the console takes UTF-8; its code page is given
// back at the end, as the user's shell had it.
class ConsoleInUtf8 {
public:
    ConsoleInUtf8()
    {
        const bool console = ::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR ||
                             ::GetFileType(::GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR;
        previous_ = console ? ::GetConsoleOutputCP() : 0;
        if (previous_ != 0 && previous_ != CP_UTF8)
            ::SetConsoleOutputCP(CP_UTF8);
    }
    ~ConsoleInUtf8()
    {
        if (previous_ != 0 && previous_ != CP_UTF8)
            ::SetConsoleOutputCP(previous_);
    }
    ConsoleInUtf8(const ConsoleInUtf8&) = delete;
    ConsoleInUtf8& operator=(const ConsoleInUtf8&) = delete;

private:
    UINT previous_ = 0;
};
#endif

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // The HEX lines carry their own CR LF, and the messages end in LF as on
    // every system: no translation on the way out.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const ConsoleInUtf8 utf8Console;
#endif
#ifdef SIGXFSZ
    // A file that outgrows the size limit (ulimit -f) is a write error the
    // tool reports, "File too large", not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
    using namespace velmora::tool;

    const std::vector<std::string> args = argumentsOf(argc, argv);
    const ParseResult parsed = parseCommandLine(args, helpWidthFor(stdout), textFromTerminal);
    if (parsed.request)
        return execute(*parsed.request, stdout, stderr);

    if (!parsed.error.empty())
        writeText(stderr, parsed.error + "\n");
    if (!parsed.out.empty()) {
        if (auto reason = writeText(stdout, parsed.out)) {
            report(stderr, "cannot write to standard output: " + *reason);
            return kExitIoError;
        }
    }
    return parsed.exitStatus;
}
