#include "tool/terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "settings/windows_1251.h"
#include "tool/help_text.h"
#include "tool/messages.h"

#ifdef _WIN32
#include "files/windows_api.h"
// After windows.h, which it builds on.
#include <io.h>
#else
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace velmora::tool {

namespace {

#ifdef _WIN32
HANDLE handleOf(std::FILE* stream)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
}
#endif

// The number COLUMNS holds, if it holds one: plain digits, 1 to a million.
std::optional<std::size_t> columnsVariable()
{
    constexpr std::size_t kMost = 1000000;
    const char* value = std::getenv("COLUMNS");
    if (!value || !*value)
        return std::nullopt;
    std::size_t columns = 0;
    for (const char* c = value; *c; ++c) {
        if (*c < '0' || *c > '9')
            return std::nullopt;
        columns = columns * 10 + static_cast<std::size_t>(*c - '0');
        if (columns > kMost)
            return std::nullopt;
    }
    if (columns == 0)
        return std::nullopt;
    return columns;
}

std::optional<std::size_t> terminalWidth(std::FILE* stream)
{
#ifdef _WIN32
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(handleOf(stream), &info))
        return std::nullopt;
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
#else
    winsize size{};
    if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) != 0)
        return std::nullopt;
    const int columns = size.ws_col;
#endif
    if (columns <= 0)
        return std::nullopt;
    return static_cast<std::size_t>(columns);
}

#ifndef _WIN32
// The encoding the user's locale gives the terminal (LC_ALL, LC_CTYPE, LANG),
// read without changing the program's own locale. A C or POSIX locale names
// plain ASCII, which has no Cyrillic: such terminals are taken as UTF-8, as
// nearly every terminal today is.
std::string terminalCodeset()
{
    const locale_t user = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr))
        return "UTF-8";
    std::string codeset = ::nl_langinfo_l(CODESET, user);
    ::freelocale(user);
    if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII")
        return "UTF-8";
    return codeset;
}

bool isUtf8(const std::string& codeset)
{
    return codeset == "UTF-8" || codeset == "utf8" || codeset == "UTF8";
}

// `text` from the encoding `from` to `to` with iconv. A byte that is not of
// `from` is kept as it is when `keepStrays` is set; otherwise the text is
// not converted at all (none).
std::optional<std::string> converted(std::string_view text, const std::string& from, const std::string& to,
                                     bool keepStrays)
{
    const iconv_t converter = ::iconv_open(to.c_str(), from.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    std::string result;
    char buffer[4096];
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    bool failed = false;
    while (inLeft > 0 && !failed) {
        char* out = buffer;
        std::size_t outLeft = sizeof buffer;
        const bool done = ::iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
        const int error = errno;
        result.append(buffer, sizeof buffer - outLeft);
        if (done || error == E2BIG)
            continue;
        if ((error == EILSEQ || error == EINVAL) && keepStrays) {
            result += *in++;
            --inLeft;
            continue;
        }
        failed = true;
    }
    ::iconv_close(converter);
    if (failed)
        return std::nullopt;
    return result;
}
#endif

} // namespace

bool isTerminal(std::FILE* stream)
{
#ifdef _WIN32
    DWORD mode = 0;
    return ::GetConsoleMode(handleOf(stream), &mode) != 0;
#else
    return ::isatty(::fileno(stream)) == 1;
#endif
}

std::size_t helpWidthFor(std::FILE* stream)
{
    if (auto columns = columnsVariable())
        return *columns;
    if (isTerminal(stream))
        if (auto columns = terminalWidth(stream))
            return *columns;
    return kDefaultHelpWidth;
}

std::string textForTerminal(std::string_view utf8)
{
#ifndef _WIN32
    const std::string codeset = terminalCodeset();
    if (!isUtf8(codeset))
        if (std::optional<std::string> text = converted(utf8, "UTF-8", codeset + "//TRANSLIT", true))
            return *text;
#endif
    return std::string(utf8);
}

std::string textFromTerminal(std::string_view typed)
{
#ifndef _WIN32
    const std::string codeset = terminalCodeset();
    if (!isUtf8(codeset))
        if (std::optional<std::string> text = converted(typed, codeset, "UTF-8", false))
            return *text;
#endif
    return std::string(typed);
}

std::optional<std::string> writeText(std::FILE* stream, std::string_view utf8)
{
    if (!isTerminal(stream))
        return writeAll(stream, utf8);
    return writeAll(stream, textForTerminal(utf8));
}

std::optional<std::string> writeWindows1251ToTerminal(std::FILE* terminal, std::string_view bytes)
{
#ifdef _WIN32
    if (bytes.empty())
        return writeAll(terminal, bytes);
    // Every character of the code page is one UTF-16 unit.
    std::wstring wide;
    wide.reserve(bytes.size());
    for (const char byte : bytes)
        wide += static_cast<wchar_t>(windows1251Character(static_cast<unsigned char>(byte)));
    if (std::fflush(terminal) != 0)
        return std::string("write error");
    const HANDLE console = handleOf(terminal);
    for (std::size_t done = 0; done < wide.size();) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
        if (!::WriteConsoleW(console, wide.data() + done, chunk, &written, nullptr) || written == 0)
            return std::string("cannot write to the console (error ") + std::to_string(::GetLastError()) + ")";
        done += written;
    }
    return std::nullopt;
#else
    return writeAll(terminal, textForTerminal(utf8FromWindows1251(bytes)));
#endif
}

} // namespace velmora::tool
