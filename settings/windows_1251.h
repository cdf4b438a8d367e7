#pragma once

// Windows-1251, the code page of the alarm's files and of the phone texts
// in its configuration: one table, both ways, for the window (through Qt's
// strings), the tool's terminal and its options. Bytes 00h to 7Fh are
// ASCII. Byte 98h, which the code page leaves unassigned, stands for U+0098
// both ways, as ICU's converter has it.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// The character `byte` stands for.
char32_t windows1251Character(unsigned char byte);

// The byte for a character the code page has; none for one it lacks.
std::optional<char> windows1251Byte(char32_t character);

// A character the code page lacks that is left out rather than given a
// stand-in: the invisible ones (zero-width and joining marks, direction
// marks, variation selectors, the byte order mark, tags), which ICU's
// converter skips.
bool isLeftOutOfWindows1251(char32_t character);

// Windows-1251 text in UTF-8.
std::string utf8FromWindows1251(std::string_view bytes);

// UTF-8 text in Windows-1251; none when it is not UTF-8 or holds a
// character the code page lacks.
std::optional<std::string> windows1251FromUtf8(std::string_view utf8);

} // namespace velmora
