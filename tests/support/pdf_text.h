#pragma once

// A PDF's text as a reader gets it, through poppler's pdftotext (Debian
// package poppler-utils): none where pdftotext cannot be started (Windows),
// so that the caller skips. A PDF that pdftotext refuses, or warns about
// (a damaged ToUnicode CMap, a broken object), throws, which fails the
// test. qpdf's structural check, and poppler's list of the fonts, too.

#include <charconv>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_run.h"
#include "tests/support/utf8_path.h"

namespace velmora::testing {

// -raw: each cell's text in the order it was written, not re-flowed by
// columns; -layout: as the page shows it, a table's row on one line.
enum class PdfTextForm { Raw, Layout };

inline std::optional<std::string> pdfText(const std::filesystem::path& pdf, PdfTextForm form = PdfTextForm::Raw)
{
#ifdef _WIN32
    (void)pdf;
    (void)form;
    return std::nullopt;
#else
    const ProgramOutcome outcome =
        runProgram({{"pdftotext", form == PdfTextForm::Raw ? "-raw" : "-layout", "-enc", "UTF-8", utf8Path(pdf), "-"}});
    if (outcome.status == -1)
        return std::nullopt;
    if (outcome.status != 0)
        throw std::runtime_error("pdftotext refused " + utf8Path(pdf) + ": " + outcome.err);
    if (!outcome.err.empty())
        throw std::runtime_error("pdftotext warned about " + utf8Path(pdf) + ": " + outcome.err);
    return outcome.out;
#endif
}

// A word of a PDF page and the box poppler finds it in, in points from the
// page's top left corner.
struct PdfWord {
    std::string text; // as pdftotext writes it in XHTML: &amp; for &
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

// Every word of the first page with its box (pdftotext -bbox); none where
// pdftotext cannot be started.
inline std::optional<std::vector<PdfWord>> pdfWords(const std::filesystem::path& pdf)
{
#ifdef _WIN32
    (void)pdf;
    return std::nullopt;
#else
    const ProgramOutcome outcome = runProgram({{"pdftotext", "-bbox", "-l", "1", "-enc", "UTF-8", utf8Path(pdf), "-"}});
    if (outcome.status == -1)
        return std::nullopt;
    if (outcome.status != 0)
        throw std::runtime_error("pdftotext refused " + utf8Path(pdf) + ": " + outcome.err);
    // <word xMin="…" yMin="…" xMax="…" yMax="…">text</word>, read by hand:
    // GCC 12's <regex> does not build without warnings under the sanitizers.
    std::vector<PdfWord> words;
    const std::string& out = outcome.out;
    // Read without the C library's locale, which may take a comma for the point.
    const auto attribute = [&out](std::size_t from, std::size_t to, std::string_view name) {
        const std::string key = " " + std::string(name) + "=\"";
        const std::size_t at = out.find(key, from);
        double value = 0;
        if (at != std::string::npos && at < to)
            std::from_chars(out.data() + at + key.size(), out.data() + to, value);
        return value;
    };
    for (std::size_t at = out.find("<word "); at != std::string::npos; at = out.find("<word ", at + 1)) {
        const std::size_t open = out.find('>', at);
        const std::size_t close = out.find("</word>", at);
        if (open == std::string::npos || close == std::string::npos || close < open)
            break;
        words.push_back({out.substr(open + 1, close - open - 1), attribute(at, open, "xMin"),
                         attribute(at, open, "yMin"), attribute(at, open, "xMax"), attribute(at, open, "yMax")});
    }
    return words;
#endif
}

// What `qpdf --check` says of the PDF; none where qpdf cannot be started.
// Status 0: no fault found; 2 errors, 3 warnings.
inline std::optional<ProgramOutcome> qpdfCheck(const std::filesystem::path& pdf)
{
#ifdef _WIN32
    (void)pdf;
    return std::nullopt;
#else
    ProgramOutcome outcome = runProgram({{"qpdf", "--check", utf8Path(pdf)}});
    if (outcome.status == -1 && outcome.err.rfind("cannot start", 0) == 0)
        return std::nullopt;
    return outcome;
#endif
}

// The font table pdffonts prints (name, type, encoding, embedded, subset,
// ToUnicode, object); none where pdffonts cannot be started.
inline std::optional<std::string> pdfFonts(const std::filesystem::path& pdf)
{
#ifdef _WIN32
    (void)pdf;
    return std::nullopt;
#else
    const ProgramOutcome outcome = runProgram({{"pdffonts", utf8Path(pdf)}});
    if (outcome.status == -1)
        return std::nullopt;
    if (outcome.status != 0)
        throw std::runtime_error("pdffonts refused " + utf8Path(pdf) + ": " + outcome.err);
    return outcome.out;
#endif
}

// The number of pages pdfinfo counts, or -1 where it cannot be started; a
// PDF that pdfinfo refuses throws.
inline int pdfPages(const std::filesystem::path& pdf)
{
#ifdef _WIN32
    (void)pdf;
    return -1;
#else
    const ProgramOutcome outcome = runProgram({{"pdfinfo", utf8Path(pdf)}});
    if (outcome.status == -1)
        return -1;
    const std::size_t at = outcome.out.find("Pages:");
    if (outcome.status != 0 || at == std::string::npos)
        throw std::runtime_error("pdfinfo refused " + utf8Path(pdf) + ": " + outcome.err);
    return std::stoi(outcome.out.substr(at + 6));
#endif
}

} // namespace velmora::testing
