#pragma once

// The words of a command line up to its "--", read by the command table:
// which command was named, the options given with their values in the
// order typed, the files named, and the words nothing had a place for. No
// word is judged here beyond what it is; which problem the user hears of,
// and in what words, is command_line.cpp's.
//
// The grammar:
// - Before the command only -h/--help and --version are options; the first
//   command name there names the command, and from then on the words are
//   the command's.
// - "--NAME=VALUE" gives VALUE to the option NAME, "--NAME" alone takes the
//   next word whatever it is, even another option or "--"; so does a short
//   option: "-oFILE", or "-o" and the next word. An empty value after '='
//   ("--from=") is no value: the option takes the next word.
// - An option that takes no value given a value ("--help=x") counts as given.
//   A short one joined to more letters ("-hx") counts, and the letters are
//   read as the next word with a dash ("-x").
// - Only exact names count: "--out" is an unknown option, not --output.
// - A word of a dash and a digit ("-1") is no option but a plain word, as
//   is "-", "- x" or a word that starts with "-!".
// - Plain words fill the command's files in order; those left over, and
//   unknown options, are kept as typed, the program's and the command's apart.
// - "++" among the command's words goes back to the program's: what follows
//   is read as if typed before the command (where a command name is then a
//   plain word, one command being all a command line has).
// - "--" among the command's words, where all its files are named, goes back
//   to the program's words too; otherwise the words after it are plain.
//   Among the program's, every word after "--" is plain, but a command's
//   name, before any command was named, still has its command read the
//   words that follow, without naming it.
// - An option at the end without its value stops the reading.

#include <string>
#include <vector>

#include "tool/command_table.h"

namespace velmora::tool {

// An option as given, with its value; "true" for an option that takes no
// value and was given none.
struct GivenOption {
    const OptionEntry* option = nullptr;
    std::string value;
    bool afterEquals = false; // "--name=value": the value stood in the option's own word
};

struct ArgumentReading {
    const CommandEntry* command = nullptr;     // null: no command was named
    std::vector<GivenOption> programOptions;   // -h/--help and --version, in the order typed
    std::vector<GivenOption> commandOptions;   // the command's options, in the order typed
    std::vector<std::string> files;            // the command's files, in order
    std::vector<std::string> programLeftOver;  // the program's words nothing took
    std::vector<std::string> commandLeftOver;  // the command's words nothing took
    const OptionEntry* withoutValue = nullptr; // the option that ended the words lacking its value
};

ArgumentReading readArguments(const std::vector<std::string>& words);

} // namespace velmora::tool
