#pragma once

// The words of a command line read by the command table: which command was
// named, the options given with their values in the order typed, the files
// named, and the first word that does not fit, as data. Which words the user
// then reads is command_line.cpp's.
//
// The grammar, velmora-eeprom COMMAND [OPTIONS]:
// - Before the command only -h, --help and --version are options, and the
//   first word that is no option names the command; after a "--" there no
//   word is read as the command. A command of two words ("site create") is
//   named by its first word and the next word that is no option.
// - After the command its own options and its files, in any order. A word
//   that starts with '-' and is more than "-" is an option: "--NAME=VALUE" or
//   "--NAME VALUE" for a long one, "-o VALUE" or "-oVALUE" for a short one.
//   Only exact names count ("--out" is no --output), and short options are
//   not bundled ("-hx" is no -h).
// - An option that takes a value takes the next word, whatever it is; an
//   empty value after '=' is an empty value.
// - Every other word is the next of the command's files, and after the
//   first "--" every word is one.
// - -h or --help wherever it stands asks for the help, after the words that
//   do not fit too: of the command named, else the program's.

#include <optional>
#include <string>
#include <vector>

#include "tool/command_table.h"

namespace velmora::tool {

// An option as given, with its value (empty for an option that takes none).
struct GivenOption {
    const OptionEntry* option = nullptr;
    std::string value{};
    // "--name=value" or "-ovalue": the value stood in the option's own word.
    bool inOptionWord = false;
};

// What is wrong with a word.
enum class WordProblem {
    UnknownCommand,  // the word in the command's place names none
    UnknownOption,   // "--colour", "-x": no option of that name where it stands
    OneDash,         // "-output": a long option's name after one dash
    ValueForFlag,    // "--json=false": a value for an option that takes none
    ShortWithEquals, // "-o=x": a short option joined to its value by '='
    MissingValue,    // "--delay" at the end: no word left for its value
    OptionAsValue,   // "--delay --sms-delay": the value it took looks like an option
    ExtraWord,       // a word no file of the command takes
};

struct WordTrouble {
    WordProblem problem = WordProblem::UnknownOption;
    std::string word{};                    // as typed
    const OptionEntry* option = nullptr;   // the option concerned, for those that name one
    std::string value{};                   // OptionAsValue: the value it took
    bool afterEnd = false;                 // ExtraWord: it stood after "--"
    const CommandEntry* command = nullptr; // whose word it was: null before the command
};

struct ArgumentReading {
    const CommandEntry* command = nullptr; // null: no command was named
    std::string group{};                   // the first word of a two-word command named without its second
    bool help = false;                     // -h or --help was given
    bool version = false;                  // --version was given before the command
    std::vector<GivenOption> options{};    // the command's options, in the order typed
    std::vector<std::string> files{};      // the command's files, in order
    std::optional<WordTrouble> trouble{};  // the first word that does not fit
};

ArgumentReading readArguments(const std::vector<std::string>& words);

} // namespace velmora::tool
