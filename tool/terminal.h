#pragma once

// Whether the tool writes to a terminal, how wide it is, and text in
// Windows-1251 written so that the terminal shows its letters. A pipe or a
// file gets the exact bytes; only a person at a terminal reads these.

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::tool {

// Whether `stream` is a terminal: isatty on POSIX systems, a console
// (GetConsoleMode) on Windows.
bool isTerminal(std::FILE* stream);

// The columns to wrap the help to: COLUMNS when it holds a number of
// columns; else, when `stream` is a terminal, its width (TIOCGWINSZ, the
// console's window); else 80.
std::size_t helpWidthFor(std::FILE* stream);

// `utf8`, the tool's text, in the encoding of the user's locale
// (nl_langinfo(CODESET): Windows-1251, KOI8-R and the like), for a terminal
// that shows that encoding. A character the encoding lacks gets a stand-in
// ("->" for "→", "<<" for "«"); bytes that are not UTF-8 (a file name typed
// in that encoding) are kept as they are. Unchanged under a UTF-8 locale
// and on Windows, whose console the tool sets to UTF-8.
std::string textForTerminal(std::string_view utf8);

// An argument typed in the encoding of the user's locale, in UTF-8; as it
// is under a UTF-8 locale, on Windows (which hands the tool UTF-16) and when
// it is not text of that encoding.
std::string textFromTerminal(std::string_view typed);

// Writes `utf8` to `stream`: on a terminal as textForTerminal has it, else
// the exact bytes. The system's reason on failure.
std::optional<std::string> writeText(std::FILE* stream, std::string_view utf8);

// Writes `bytes`, text in Windows-1251, to the terminal `terminal` in the
// terminal's own encoding, read by the engine's table
// (settings/windows_1251.h): on POSIX systems as textForTerminal has it, as
// UTF-16 through WriteConsoleW on Windows, whatever the console's code page.
// The system's reason on failure.
std::optional<std::string> writeWindows1251ToTerminal(std::FILE* terminal, std::string_view bytes);

} // namespace velmora::tool
