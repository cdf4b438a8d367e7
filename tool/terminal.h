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

// Writes `bytes`, text in Windows-1251, to the terminal `terminal` in the
// terminal's own encoding: as UTF-8 on POSIX systems, as UTF-16 through
// WriteConsoleW on Windows, whatever the console's code page. The bytes as
// they are when they cannot be converted. The system's reason on failure.
std::optional<std::string> writeWindows1251ToTerminal(std::FILE* terminal, std::string_view bytes);

} // namespace velmora::tool
