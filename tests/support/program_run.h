#pragma once

// Runs a program as a separate process and waits for it, the way a shell
// would run it, but without a shell: each argument reaches the program as
// given. Standard input is the null device; standard output is captured or
// goes to a file; standard error is captured. The captures are kept in a
// folder of their own, never in a folder a test looks at.

#include <filesystem>
#include <string>
#include <vector>

namespace velmora::testing {

struct ProgramRun {
    // The program, then its arguments, in UTF-8. On POSIX systems a program
    // named without a folder is looked up on PATH; on Windows the command
    // line is quoted the way the C runtime and CommandLineToArgvW read it.
    std::vector<std::string> command;
    std::filesystem::path workingFolder{}; // where it starts; empty: where this program is
    std::filesystem::path stdoutFile{};    // standard output goes there; empty: captured
    bool appendToStdout = false;           // added to stdoutFile's end instead of replacing it
};

struct ProgramOutcome {
    int status = -1; // the exit status; -1 when it did not start or was ended by a signal
    std::string out; // standard output when captured, else empty
    std::string err; // standard error, or why the program did not start
};

ProgramOutcome runProgram(const ProgramRun& run);

} // namespace velmora::testing
