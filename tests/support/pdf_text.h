#pragma once

// A PDF's text as a reader gets it, through poppler's pdftotext (Debian
// package poppler-utils): none where pdftotext cannot be run (Windows), so
// that the caller skips.

#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/utf8_path.h"

namespace velmora::testing {

inline std::optional<std::string> pdfText(const std::filesystem::path& pdf)
{
#ifdef _WIN32
    (void)pdf;
    return std::nullopt;
#else
    // -raw: each cell's text in the order it was written, not re-flowed by columns.
    const ProgramOutcome outcome = runProgram({{"pdftotext", "-raw", "-enc", "UTF-8", utf8Path(pdf), "-"}});
    if (outcome.status != 0)
        return std::nullopt;
    return outcome.out;
#endif
}

// The number of pages pdfinfo counts, or -1 where it cannot be run.
inline int pdfPages(const std::filesystem::path& pdf)
{
#ifdef _WIN32
    (void)pdf;
    return -1;
#else
    const ProgramOutcome outcome = runProgram({{"pdfinfo", utf8Path(pdf)}});
    const std::size_t at = outcome.out.find("Pages:");
    if (outcome.status != 0 || at == std::string::npos)
        return -1;
    return std::stoi(outcome.out.substr(at + 6));
#endif
}

} // namespace velmora::testing
