#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace velmora {

// Whether the program's first argument asks only for the about box: "/ih"
// exactly, with or without the double quotes a command line may leave on it.
bool isAboutArgument(std::string_view first);

// The about box: the program and its version, with an OK button.
void showAbout();

// What the program prints when its first argument is "--help" or
// "--version", in English, before Qt starts and so without a display; empty
// for any other argument.
std::string consoleText(std::string_view first);

// Writes `text` to `out` and gives the exit status: 0, or 1 when it did not
// get there whole (a full disk, a closed stream), said in one line on `err`,
// as velmora-eeprom does.
int printConsoleText(std::string_view text, std::FILE* out, std::FILE* err);

} // namespace velmora
