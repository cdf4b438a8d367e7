#include "tool/bash_completion.h"

#include <algorithm>

#include "tool/command_table.h"

namespace velmora::tool {

namespace {

// The script assigns this variable when it is loaded, and optionWords() refers to it with a "$";
// one constant keeps the two spellings equal. It has to be a valid shell variable name.
constexpr std::string_view kSettingsVariable = "_velmora_eeprom_settings";

// The separator goes in only once the text holds something: "a" and "b" with " | " give "a | b",
// and an empty list gives "".
std::string joined(const std::vector<std::string>& words, std::string_view separator)
{
    std::string text;
    for (const std::string& word : words)
        text += (text.empty() ? "" : std::string(separator)) + word;
    return text;
}

// "-o --output", "--json"
std::vector<std::string> namesOf(const OptionEntry& option)
{
    std::vector<std::string> names;
    if (!option.shortName.empty())
        names.push_back(option.shortName);
    names.push_back(option.longName);
    return names;
}

// The options of a command as one word list, the settings options by the variable that holds them.
std::string optionWords(const std::vector<OptionEntry>& options)
{
    std::vector<std::string> words;
    bool settings = false;
    for (const OptionEntry& option : options) {
        if (option.role == OptionRole::Setting) {
            // The first settings option puts the reference in, later ones add nothing; without the
            // flag the whole list would be repeated for each of them. The reference ends up inside
            // a double-quoted echo, where the shell replaces it by the names.
            if (!settings)
                words.push_back("$" + std::string(kSettingsVariable));
            settings = true;
            continue;
        }
        for (const std::string& name : namesOf(option))
            words.push_back(name);
    }
    return joined(words, " ");
}

// The result stands between single quotes in the script, so a single quote in a name would end the
// assignment early.
std::string settingNames()
{
    std::vector<std::string> names;
    for (const SettingOption& option : settingOptions())
        names.push_back(option.name);
    return joined(names, " ");
}

// The words that stand first on the command line: the one-word commands
// and the first words of the others ("site"), each once.
std::vector<std::string> commandList()
{
    std::vector<std::string> names;
    for (const CommandEntry& command : commandTable()) {
        const std::string first = command.words().front();
        if (std::find(names.begin(), names.end(), first) == names.end())
            names.push_back(first);
    }
    return names;
}

// The one-word commands.
std::vector<std::string> singleCommands()
{
    std::vector<std::string> names;
    for (const CommandEntry& command : commandTable())
        if (command.words().size() == 1)
            names.push_back(command.name);
    return names;
}

// The first words of the two-word commands.
std::vector<std::string> groups()
{
    std::vector<std::string> names;
    for (const std::string& word : commandList())
        if (isCommandGroup(word))
            names.push_back(word);
    return names;
}

// "create edit": the second words of a group's commands.
std::string secondWords(const std::string& group)
{
    std::vector<std::string> words;
    for (const CommandEntry* command : commandsOfGroup(group))
        words.push_back(command->words().back());
    return joined(words, " ");
}

// The case patterns that find the command: one word, or a group's word and the next.
std::string commandCases()
{
    std::string cases = "            " + joined(singleCommands(), " | ") +
                        ")\n"
                        "                command=${words[i]}\n"
                        "                break\n"
                        "                ;;\n";
    for (const std::string& group : groups())
        cases += "            " + group +
                 ")\n"
                 "                command=" +
                 group +
                 "\n"
                 "                ((i + 1 < ${#words[@]} - 1)) && command=\"" +
                 group +
                 " ${words[i + 1]}\"\n"
                 "                break\n"
                 "                ;;\n";
    return cases;
}

// After a group's word alone, its commands' second words.
std::string groupCompletions()
{
    std::string text;
    for (const std::string& group : groups())
        text += "    elif [[ $command == " + group +
                " ]]; then\n"
                "        mapfile -t COMPREPLY < <(compgen -W \"" +
                secondWords(group) + "\" -- \"$cur\")\n";
    return text;
}

// The options of every command, each option once, in the order of the table.
std::vector<const OptionEntry*> valueOptions()
{
    // The pointers lead into the command table's own entries, which have to stay in place while
    // the result is used.
    std::vector<const OptionEntry*> options;
    for (const CommandEntry& command : commandTable())
        for (const OptionEntry& option : command.options) {
            // Options are compared by long name because the script branches on the word before the
            // cursor without regard to the command. A second branch for the same name would never
            // be reached, so the first command that has the option decides how its value is
            // completed for all.
            bool known = false;
            for (const OptionEntry* seen : options)
                known = known || seen->longName == option.longName;
            if (option.takesValue() && !known)
                options.push_back(&option);
        }
    return options;
}

bool namesFile(const OptionEntry& option)
{
    return option.valueName == "FILE" || option.role == OptionRole::Firmware;
}

// What the completion offers after a settings option: "1=" to "8=" and the
// words of a keyed option, the whole range of a count; a timing's 0 to 255
// is left to the typist.
std::string valueCompletion(const SettingOption& setting)
{
    const SettingKind kind = setting.row->kind;
    const std::string words = kind == SettingKind::ChannelBit
                                  ? std::string(setting.choices[0].word) + " " + std::string(setting.choices[1].word)
                                  : "";
    switch (kind) {
    case SettingKind::Tenths:
    case SettingKind::ChannelBit:
        return "_velmora_eeprom_keyed \"$cur\" " + std::to_string(kChannelCount) + " \"" + words + "\"";
    case SettingKind::Number:
        return "_velmora_eeprom_keyed \"$cur\" " + std::to_string(kPhoneCount) + " \"\"";
    case SettingKind::Count:
        return "mapfile -t COMPREPLY < <(compgen -W \"$(seq -s ' ' 0 " + std::to_string(kMaxRecipients) +
               ")\" -- \"$cur\")";
    case SettingKind::Seconds:
        break;
    }
    return "";
}

// A label's keys, "1=" to "8=" (channels) or to "10=" (numbers); the text after them is the typist's.
std::string labelCompletion(const SiteTextRow& row)
{
    if (row.text == SiteText::ChannelName)
        return "_velmora_eeprom_keyed \"$cur\" " + std::to_string(kChannelCount) + " \"\"";
    if (row.text == SiteText::PhoneOwner)
        return "_velmora_eeprom_keyed \"$cur\" " + std::to_string(kPhoneCount) + " \"\"";
    return "";
}

std::string valueCases()
{
    std::vector<std::string> files;
    std::vector<std::string> free;   // free text or numbers too many to list
    std::vector<std::string> others; // every option whose value is no file
    std::string cases;
    for (const OptionEntry* option : valueOptions()) {
        if (namesFile(*option)) {
            for (const std::string& name : namesOf(*option))
                files.push_back(name);
            continue;
        }
        others.push_back(option->longName);
        const std::string completion =
            option->setting            ? valueCompletion(*option->setting)
            : option->siteText         ? labelCompletion(*option->siteText)
            : !option->choices.empty() ? "mapfile -t COMPREPLY < <(compgen -W \"" + option->choices + "\" -- \"$cur\")"
                                       : "";
        if (completion.empty())
            free.push_back(option->longName);
        else
            cases += "            " + option->longName + ") " + completion + " ;;\n";
    }
    return "        case $prev in\n"
           "            " +
           joined(files, " | ") +
           ")\n"
           "                compopt -o filenames 2>/dev/null\n"
           "                mapfile -t COMPREPLY < <(compgen -f -- \"$cur\")\n"
           "                return\n"
           "                ;;\n" +
           cases + "            " + joined(free, " | ") +
           ") ;;\n"
           "        esac\n"
           "        case $prev in\n"
           "            " +
           joined(others, " | ") +
           ")\n"
           "                # bash puts back only what follows the last '=' of the word.\n"
           "                if [[ $cur == *=* && $COMP_WORDBREAKS == *=* ]]; then\n"
           "                    COMPREPLY=(\"${COMPREPLY[@]#\"${cur%=*}=\"}\")\n"
           "                fi\n"
           "                return\n"
           "                ;;\n"
           "        esac\n";
}

} // namespace

std::string bashCompletion()
{
    std::string options;
    for (const CommandEntry& command : commandTable())
        options += "        \"" + command.name + "\") echo \"" + optionWords(command.options) + "\" ;;\n";
    options += "        *) echo \"" + optionWords(programOptions()) + "\" ;;\n";
    std::vector<std::string> readers; // the commands that read files named without an option
    for (const CommandEntry& command : commandTable())
        if (!command.files.empty())
            readers.push_back("$command == \"" + command.name + "\"");

    return R"sh(# bash completion for velmora-eeprom                       -*- shell-script -*-
#
# Written by velmora-eeprom-completion from the tool's command table, the
# table its command line and --help come from; not to be edited by hand.
# Completes the commands, each command's options, the words and numbers the
# settings options take (--contact 3=no, --purpose 1=tech, --phone 10=,
# --alarm-recipients 0 to 10, --channel-name 1= to 8=), the second word of a
# two-word command (site create), and file names where a file is expected
# (nothing after --site, --name and the other free texts).
# Needs nothing from the bash-completion package: the words are read from
# COMP_LINE, so "3=no" stays one word whatever COMP_WORDBREAKS holds.

)sh" + std::string(kSettingsVariable) +
           "='" + settingNames() + R"sh('

# The options of a command ("" before the command).
_velmora_eeprom_options()
{
    case $1 in
)sh" + options +
           R"sh(    esac
}

# KEY=WORD values: "1=" to "<last>=" until a key is typed, then KEY=WORD
# for each word.
_velmora_eeprom_keyed()
{
    local cur=$1 last=$2 words=$3 key word
    if [[ $cur != *=* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(seq -s ' ' -f '%g=' 1 "$last")" -- "$cur")
        compopt -o nospace 2>/dev/null
        return
    fi
    key=${cur%%=*}
    [[ $key =~ ^[0-9]+$ ]] && ((10#$key >= 1 && 10#$key <= last)) || return
    for word in $words; do
        [[ $key=$word == "$cur"* ]] && COMPREPLY+=("$key=$word")
    done
}

_velmora_eeprom()
{
    local line=${COMP_LINE:0:COMP_POINT} words cur prev command i
    # Without -r, "my\ firmware.hex" is one word, as the shell will read it.
    # shellcheck disable=SC2162
    read -a words <<<"$line"
    [[ $line == *[[:space:]] ]] && words+=("")
    cur=${words[${#words[@]} - 1]}
    prev=${words[${#words[@]} - 2]:-}
    COMPREPLY=()

    command=
    for ((i = 1; i < ${#words[@]} - 1; i++)); do
        case ${words[i]} in
)sh" + commandCases() +
           R"sh(        esac
    done

    if [[ -n $command ]]; then
)sh" + valueCases() +
           R"sh(    fi

    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_velmora_eeprom_options "$command")" -- "$cur")
    elif [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W ")sh" +
           joined(commandList(), " ") + R"sh(" -- "$cur")
)sh" + groupCompletions() +
           R"sh(    elif [[ )sh" + joined(readers, " || ") +
           R"sh( ]]; then
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}

complete -F _velmora_eeprom velmora-eeprom
)sh";
}

} // namespace velmora::tool
