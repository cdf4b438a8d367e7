#include "tool/argument_reader.h"

namespace velmora::tool {

namespace {

bool isOption(const std::string& word)
{
    return word.size() > 1 && word[0] == '-';
}

// A value that was meant as an option rather than taken for one: any long
// option, and for a file name a short one too; a settings value of one dash
// ("--delay -5") is only a bad value, and so is a file name of a dash and a
// digit.
bool looksLikeOption(const OptionEntry& option, const std::string& value)
{
    const bool fileName =
        option.role == OptionRole::Output || option.role == OptionRole::From || option.role == OptionRole::Firmware;
    const bool longOption = value.size() > 2 && value.compare(0, 2, "--") == 0;
    const bool shortOption = value.size() > 1 && value[0] == '-' && (value[1] < '0' || value[1] > '9');
    return longOption || (fileName && shortOption);
}

class Reader {
public:
    explicit Reader(const std::vector<std::string>& words) : words_(words) {}

    ArgumentReading read()
    {
        while (next_ < words_.size()) {
            const std::string& word = words_[next_++];
            if (word == "--" && !endOfOptions_)
                endOfOptions_ = true;
            else if (isOption(word) && !endOfOptions_)
                readOption(word);
            else if (!reading_.command && !reading_.group.empty() && !endOfOptions_)
                readSecondCommandWord(word);
            else if (!reading_.command && !commandWordSeen_ && !endOfOptions_)
                readCommandName(word);
            else
                readFile(word);
        }
        return std::move(reading_);
    }

private:
    void noteTrouble(WordTrouble trouble)
    {
        if (!reading_.trouble) {
            trouble.command = reading_.command;
            reading_.trouble = std::move(trouble);
        }
    }

    const std::vector<OptionEntry>& options() const
    {
        return reading_.command ? reading_.command->options : programOptions();
    }

    void readCommandName(const std::string& word)
    {
        commandWordSeen_ = true;
        if (isCommandGroup(word)) {
            reading_.group = word;
            return;
        }
        reading_.command = findCommand(word);
        if (!reading_.command)
            noteTrouble({.problem = WordProblem::UnknownCommand, .word = word});
    }

    // "create" after "site".
    void readSecondCommandWord(const std::string& word)
    {
        const std::string name = reading_.group + " " + word;
        reading_.group.clear();
        reading_.command = findCommand(name);
        if (!reading_.command)
            noteTrouble({.problem = WordProblem::UnknownCommand, .word = name});
    }

    void readFile(const std::string& word)
    {
        if (reading_.command && reading_.files.size() < reading_.command->files.size())
            reading_.files.push_back(word);
        else if (reading_.command || !commandWordSeen_)
            noteTrouble({.problem = WordProblem::ExtraWord, .word = word, .afterEnd = endOfOptions_});
    }

    void readOption(const std::string& word)
    {
        const bool longForm = word[1] == '-';
        const std::size_t equals = word.find('=');
        const std::string name = longForm ? word.substr(0, equals) : word.substr(0, 2);
        const OptionEntry* option = findOption(options(), name);
        if (!longForm && findOption(options(), "-" + word.substr(0, equals)) && word.size() > 2) {
            noteTrouble({.problem = WordProblem::OneDash, .word = word});
            return;
        }
        if (!option || (!longForm && !option->takesValue() && word.size() > 2)) {
            noteTrouble({.problem = WordProblem::UnknownOption, .word = longForm ? name : word.substr(0, equals)});
            return;
        }
        if (!option->takesValue()) {
            if (equals != std::string::npos)
                noteTrouble({.problem = WordProblem::ValueForFlag, .word = word, .option = option});
            else if (option->role == OptionRole::Help)
                reading_.help = true;
            else if (option->role == OptionRole::Version)
                reading_.version = true;
            else
                reading_.options.push_back({.option = option});
            return;
        }
        if (!longForm && word.size() > 2 && word[2] == '=') {
            noteTrouble({.problem = WordProblem::ShortWithEquals, .word = word, .option = option});
            return;
        }
        GivenOption given{.option = option};
        if (longForm && equals != std::string::npos) {
            given.value = word.substr(equals + 1);
            given.inOptionWord = true;
        } else if (!longForm && word.size() > 2) {
            given.value = word.substr(2);
            given.inOptionWord = true;
        } else if (next_ < words_.size()) {
            given.value = words_[next_++];
        } else {
            noteTrouble({.problem = WordProblem::MissingValue, .word = word, .option = option});
            return;
        }
        if (!given.inOptionWord && !option->freeText && looksLikeOption(*option, given.value))
            noteTrouble({.problem = WordProblem::OptionAsValue, .word = word, .option = option, .value = given.value});
        reading_.options.push_back(std::move(given));
    }

    const std::vector<std::string>& words_;
    std::size_t next_ = 0;
    ArgumentReading reading_;
    bool endOfOptions_ = false;
    bool commandWordSeen_ = false;
};

} // namespace

ArgumentReading readArguments(const std::vector<std::string>& words)
{
    return Reader(words).read();
}

} // namespace velmora::tool
