#include "tool/argument_reader.h"

#include <deque>

namespace velmora::tool {

namespace {

// What a word is, where it stands.
enum class WordKind {
    EndOfOptions,  // "--"
    CommandName,   // "export", before any command
    LongOption,    // "--name" or "--name=value"
    ShortOption,   // "-o", "-oFILE", "-hx"
    BackToProgram, // "++" among the command's words
    Plain,         // a file name, or a word nothing may take
};

// The first letter of an option's name: not a dash, '!', a space or a line end.
bool startsName(char c)
{
    return c != '-' && c != '!' && c != ' ' && c != '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

class Reader {
public:
    explicit Reader(const std::vector<std::string>& words) : words_(words.begin(), words.end()) {}

    ArgumentReading read()
    {
        while (!words_.empty() && !reading_.withoutValue) {
            if (inCommand_)
                readCommandWord();
            else
                readProgramWord();
        }
        return std::move(reading_);
    }

private:
    WordKind kindOf(const std::string& word, bool plainOnly) const
    {
        if (plainOnly)
            return WordKind::Plain;
        if (word == "--")
            return WordKind::EndOfOptions;
        if (!inCommand_ && !reading_.command && findCommand(word))
            return WordKind::CommandName;
        if (word.size() > 2 && word.compare(0, 2, "--") == 0 && startsName(word[2]))
            return WordKind::LongOption;
        // No option is named by a digit: "-1" is a plain word.
        if (word.size() > 1 && word[0] == '-' && startsName(word[1]))
            return isDigit(word[1]) ? WordKind::Plain : WordKind::ShortOption;
        if (word == "++" && inCommand_)
            return WordKind::BackToProgram;
        return WordKind::Plain;
    }

    std::string take()
    {
        std::string word = std::move(words_.front());
        words_.pop_front();
        return word;
    }

    void readProgramWord()
    {
        const WordKind kind = kindOf(words_.front(), programPlainOnly_);
        if (kind == WordKind::CommandName) {
            reading_.command = findCommand(take());
            command_ = reading_.command;
            inCommand_ = true;
        } else if (kind == WordKind::Plain && !reading_.command && findCommand(words_.front())) {
            // After "--" ("-h-" is -h and "--") a command name is a plain
            // word, yet its command reads the words that follow; it is
            // not the command named, whose help -h would print.
            command_ = findCommand(take());
            inCommand_ = true;
        } else if (kind == WordKind::LongOption || kind == WordKind::ShortOption) {
            readOption(kind, programOptions(), reading_.programOptions, reading_.programLeftOver);
        } else {
            if (kind == WordKind::EndOfOptions)
                programPlainOnly_ = true;
            reading_.programLeftOver.push_back(take());
        }
    }

    void readCommandWord()
    {
        const WordKind kind = kindOf(words_.front(), commandPlainOnly_);
        switch (kind) {
        case WordKind::EndOfOptions:
            take();
            commandPlainOnly_ = true;
            if (allFilesNamed())
                inCommand_ = false;
            else
                reading_.commandLeftOver.push_back("--");
            break;
        case WordKind::BackToProgram:
            take();
            inCommand_ = false;
            break;
        case WordKind::LongOption:
        case WordKind::ShortOption:
            readOption(kind, command_->options, reading_.commandOptions, reading_.commandLeftOver);
            break;
        default:
            if (allFilesNamed())
                reading_.commandLeftOver.push_back(take());
            else
                reading_.files.push_back(take());
            break;
        }
    }

    bool allFilesNamed() const { return reading_.files.size() >= command_->files.size(); }

    // One option of `options`, with its value; an unknown one goes to `leftOver` as typed.
    void readOption(WordKind kind, const std::vector<OptionEntry>& options, std::vector<GivenOption>& given,
                    std::vector<std::string>& leftOver)
    {
        const std::string word = take();
        std::string name;
        std::string value; // --name=value
        std::string rest;  // -oFILE, -hx
        if (kind == WordKind::LongOption) {
            const std::size_t equals = word.find('=');
            name = word.substr(0, equals);
            if (equals != std::string::npos)
                value = word.substr(equals + 1);
        } else {
            name = word.substr(0, 2);
            rest = word.substr(2);
        }
        const OptionEntry* option = findOption(options, name);
        if (!option) {
            leftOver.push_back(word);
            return;
        }
        if (!option->takesValue()) {
            given.push_back({option, value.empty() || value == "{}" ? "true" : value});
            if (!rest.empty())
                words_.push_front("-" + rest);
            return;
        }
        const bool afterEquals = !value.empty();
        if (value.empty())
            value = rest;
        if (value.empty() && !words_.empty())
            value = take();
        else if (value.empty())
            reading_.withoutValue = option;
        if (!reading_.withoutValue)
            given.push_back({option, value, afterEquals});
    }

    std::deque<std::string> words_;
    ArgumentReading reading_;
    const CommandEntry* command_ = nullptr; // whose words are being read
    bool inCommand_ = false;
    bool programPlainOnly_ = false;
    bool commandPlainOnly_ = false;
};

} // namespace

ArgumentReading readArguments(const std::vector<std::string>& words)
{
    return Reader(words).read();
}

} // namespace velmora::tool
