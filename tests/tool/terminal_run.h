#pragma once

// A program run with its standard output on a pseudo-terminal, as when a
// person runs it at a terminal: isatty is true there and TIOCGWINSZ gives
// the width. POSIX only; the terminal is raw, so that the bytes the program
// writes come through as written (no LF made CR LF).

#ifndef _WIN32

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace velmora::testing {

struct TerminalOutcome {
    int status = -1;
    std::string out; // what reached the terminal
    std::string err; // standard error, a pipe; empty when it went to the terminal too
};

namespace terminal_run_detail {

inline std::string readAll(int fd)
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0)
            bytes.append(buffer, static_cast<std::size_t>(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            return bytes; // 0, or EIO once the program has closed the terminal
    }
}

} // namespace terminal_run_detail

// Runs `command` (the program's path, then its arguments) with standard
// input from /dev/null, standard output on a new pseudo-terminal `columns`
// wide, standard error captured, or on the same terminal with
// `errorsToTerminal`. None when the system gives no pseudo-terminal.
inline std::optional<TerminalOutcome> runOnTerminal(const std::vector<std::string>& command, unsigned short columns,
                                                    bool errorsToTerminal = false)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return std::nullopt;
    const char* name = ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
    const int terminal = name ? ::open(name, O_RDWR | O_NOCTTY) : -1;
    int errPipe[2] = {-1, -1};
    if (terminal < 0 || ::pipe(errPipe) != 0) {
        if (terminal >= 0)
            ::close(terminal);
        ::close(master);
        return std::nullopt;
    }
    termios mode{};
    ::tcgetattr(terminal, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(terminal, TCSANOW, &mode);
    winsize size{};
    size.ws_col = columns;
    size.ws_row = 24;
    ::ioctl(terminal, TIOCSWINSZ, &size);

    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int nothing = ::open("/dev/null", O_RDONLY);
        ::dup2(nothing, 0);
        ::dup2(terminal, 1);
        ::dup2(errorsToTerminal ? terminal : errPipe[1], 2);
        ::close(nothing);
        ::close(terminal);
        ::close(master);
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(terminal);
    ::close(errPipe[1]);
    TerminalOutcome outcome;
    if (child > 0) {
        outcome.out = terminal_run_detail::readAll(master);
        outcome.err = terminal_run_detail::readAll(errPipe[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(master);
    ::close(errPipe[0]);
    if (child < 0)
        return std::nullopt;
    return outcome;
}

} // namespace velmora::testing

#endif
