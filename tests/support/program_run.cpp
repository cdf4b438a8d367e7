/*
 * Runs a child process to its end and returns its exit status with what it wrote. runProgram picks
 * the files that take the child's output, startAndWait (one body for Windows, one for POSIX)
 * starts the child on them and waits, and runProgram then reads the captures back. Going through
 * files instead of pipes means nobody has to drain the output while the child runs. A non-empty
 * `problem`, not the status, tells that the child could not be started.
 */
#include "tests/support/program_run.h"

#ifdef _WIN32
#include "files/windows_api.h"
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

#include "tests/support/file_io.h"
#include "tests/support/temp_folder.h"

#ifndef _WIN32
extern char** environ;
#endif

namespace velmora::testing {

namespace {

struct CaptureFiles {
    std::filesystem::path out;
    std::filesystem::path err;
};

// Two new names in a folder that lives as long as the test program.
CaptureFiles nextCaptureFiles()
{
    // Made at the first call and removed when the program exits, so the runs share one folder; the
    // serial keeps their files apart: out-1 and err-1, then out-2 and err-2.
    static const TempFolder captures;
    static int serial = 0;
    ++serial;
    return {captures / ("out-" + std::to_string(serial)), captures / ("err-" + std::to_string(serial))};
}

#ifdef _WIN32

std::wstring wideFromUtf8(const std::string& utf8)
{
    // MultiByteToWideChar fails on a length of zero, so empty text is answered here.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // The first call only measures, the second fills. The size is passed explicitly, so no
    // terminator is counted in `length`.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

// One argument as the C runtime splits a command line: in double quotes when
// it is empty or holds blanks or quotes; a quote inside gets a backslash, and
// the backslashes right before a quote (the closing one included) are doubled.
std::wstring quotedArgument(const std::wstring& argument)
{
    // A backslash alone needs no quotes, because it is literal unless a quote follows:
    // C:\dir\a.txt goes through unchanged.
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;
    std::wstring quoted = L"\"";
    // No end condition here: the end has to be seen after the backslashes before it are counted.
    for (auto it = argument.begin();; ++it) {
        std::size_t backslashes = 0;
        while (it != argument.end() && *it == L'\\') {
            ++it;
            ++backslashes;
        }
        if (it == argument.end()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        // One backslash before a quote becomes three: two give back the backslash, the third
        // escapes the quote. Before another character the count stays as it was.
        quoted.append(*it == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        quoted.push_back(*it);
    }
    quoted.push_back(L'"');
    return quoted;
}

// Standard input, output and error for the child: handles it inherits.
class ChildHandles {
public:
    ChildHandles(const std::filesystem::path& out, bool append, const std::filesystem::path& err)
    {
        // TRUE makes the handles inheritable; without it the child could not use them, even though
        // CreateProcessW is told to pass handles on.
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        handles_[0] = ::CreateFileW(L"NUL", GENERIC_READ, sharing, &inherited, OPEN_EXISTING, 0, nullptr);
        // Without FILE_WRITE_DATA, every write goes to the file's end.
        handles_[1] = ::CreateFileW(out.c_str(), append ? FILE_APPEND_DATA : GENERIC_WRITE, sharing, &inherited,
                                    append ? OPEN_ALWAYS : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        handles_[2] = ::CreateFileW(err.c_str(), GENERIC_WRITE, sharing, &inherited, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    ~ChildHandles()
    {
        for (HANDLE handle : handles_)
            if (handle != INVALID_HANDLE_VALUE)
                ::CloseHandle(handle);
    }
    // A copy would close the same handles a second time.
    ChildHandles(const ChildHandles&) = delete;
    ChildHandles& operator=(const ChildHandles&) = delete;

    bool valid() const
    {
        for (HANDLE handle : handles_)
            if (handle == INVALID_HANDLE_VALUE)
                return false;
        return true;
    }
    HANDLE operator[](int which) const { return handles_[which]; }

private:
    HANDLE handles_[3] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
};

// The exit status, or -1 with the reason in `problem`.
int startAndWait(const ProgramRun& run, const std::filesystem::path& out, const std::filesystem::path& err,
                 std::string& problem)
{
    std::wstring commandLine;
    for (const std::string& argument : run.command) {
        if (!commandLine.empty())
            commandLine += L' ';
        commandLine += quotedArgument(wideFromUtf8(argument));
    }
    const ChildHandles handles(out, run.appendToStdout, err);
    if (!handles.valid()) {
        problem = "cannot open the child's standard streams: Windows error " + std::to_string(::GetLastError());
        return -1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below are ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = handles[0];
    startup.hStdOutput = handles[1];
    startup.hStdError = handles[2];
    PROCESS_INFORMATION process{};
    const std::wstring folder = run.workingFolder.native();
    // Wine now and then fails to start a process with ERROR_INTERNAL_ERROR;
    // nothing ran then, so it is tried again.
    bool started = false;
    // `started` also turns true on an error other than ERROR_INTERNAL_ERROR, which ends the
    // retries; success is therefore read from process.hProcess afterwards. CreateProcessW may
    // write into the command line, hence the mutable buffer.
    for (int attempt = 0; attempt < 3 && !started; ++attempt)
        started = ::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                   folder.empty() ? nullptr : folder.c_str(), &startup, &process) ||
                  ::GetLastError() != ERROR_INTERNAL_ERROR;
    if (!process.hProcess) {
        problem = "cannot start " + run.command.front() + ": Windows error " + std::to_string(::GetLastError());
        return -1;
    }
    ::CloseHandle(process.hThread);
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    const bool ended = ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hProcess);
    return ended ? static_cast<int>(code) : -1;
}

#else

int startAndWait(const ProgramRun& run, const std::filesystem::path& out, const std::filesystem::path& err,
                 std::string& problem)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // As "cd FOLDER && program </dev/null >OUT 2>ERR" would.
    if (!run.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, run.workingFolder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // The actions run in the order they were added, so a relative `out` is looked up in the
    // working folder, as in the shell line above.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(),
                                     O_WRONLY | O_CREAT | (run.appendToStdout ? O_APPEND : O_TRUNC), 0666);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);

    std::vector<char*> argv;
    for (const std::string& argument : run.command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    // argv has to end in a null pointer. The other pointers lead into run.command, which outlives
    // the call.
    argv.push_back(nullptr);
    pid_t child = -1;
    // posix_spawnp returns the error number instead of setting errno, so strerror gets `failure`.
    const int failure = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure != 0) {
        problem = "cannot start " + run.command.front() + ": " + std::strerror(failure);
        return -1;
    }
    int status = 0;
    // A signal caught by this process can interrupt the wait; the child is still running then, so
    // the wait is resumed.
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child ended by a signal gives -1 with `problem` empty, so runProgram still reads what it
    // wrote.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif

} // namespace

ProgramOutcome runProgram(const ProgramRun& run)
{
    ProgramOutcome outcome;
    if (run.command.empty()) {
        outcome.err = "no program to run";
        return outcome;
    }
    const CaptureFiles captures = nextCaptureFiles();
    const std::filesystem::path& out = run.stdoutFile.empty() ? captures.out : run.stdoutFile;
    std::string problem;
    outcome.status = startAndWait(run, out, captures.err, problem);
    // Testing the status instead would lose the output of a child that ran and was ended by a
    // signal, which is -1 as well.
    if (!problem.empty()) {
        outcome.err = problem;
        return outcome;
    }
    if (run.stdoutFile.empty())
        outcome.out = readFile(captures.out);
    outcome.err = readFile(captures.err);
    return outcome;
}

} // namespace velmora::testing
