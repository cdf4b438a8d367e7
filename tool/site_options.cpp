#include "tool/site_options.h"

#include <algorithm>

#include "settings/decimal.h"
#include "settings/site_line.h"
#include "tool/messages.h"
#include "tool/record_words.h"

namespace velmora::tool {

namespace {

// The entries a label's key numbers: channels 1 to 8, numbers 1 to 10.
int entriesOf(const SiteTextRow& row)
{
    return row.text == SiteText::ChannelName ? kChannelCount : kPhoneCount;
}

std::string rangeOf(const SiteTextRow& row)
{
    return "1 to " + std::to_string(entriesOf(row));
}

std::string limitText(const SiteTextRow& row)
{
    return "at most " + std::to_string(row.maxCharacters) + " characters";
}

// "--note", "--channel-name 3": the option and, for a label, its key.
std::string optionText(const SiteTextRow& row, int index)
{
    return std::string(row.option) + (isLabel(row) ? " " + std::to_string(index + 1) : "");
}

std::optional<std::string> checked(const SiteTextRow& row, int index, const std::string& text, int maxLines)
{
    const SiteCheck check = checkSiteText(text, row.maxCharacters, maxLines);
    if (check.problem == SiteProblem::None)
        return std::nullopt;
    if (check.problem == SiteProblem::TooLong && row.text == SiteText::Notes && maxLines > 1)
        return optionText(row, index) + ": the notes are longer than " + std::to_string(row.maxCharacters) +
               " characters in all";
    if (check.problem == SiteProblem::ControlCharacter && row.text == SiteText::Notes)
        return optionText(row, index) +
               ": the text holds a control character (a line break, a tab); each --note is one line of the "
               "notes: give --note once for each line";
    return optionText(row, index) + ": the text " + siteCheckText(check, row.maxCharacters, maxLines);
}

// A label's value, KEY=TEXT: the entry and the text, or the problem.
std::optional<std::string> splitLabel(const SiteTextRow& row, const std::string& value, int& index, std::string& text)
{
    const std::size_t equals = value.find('=');
    const std::string key = row.text == SiteText::ChannelName ? "a channel" : "a position";
    if (equals == std::string::npos)
        return std::string(row.option) + " " + shown(value) + ": expected " + siteTextValueForm(row) + ", " + key +
               " " + rangeOf(row) + " and the " + std::string(row.english);
    const NumberReading entry =
        readNumber(std::string_view(value).substr(0, equals), 1, static_cast<unsigned>(entriesOf(row)));
    if (entry.status != NumberReading::Status::Ok)
        return std::string(row.option) + " " + shown(value) + ": " +
               (row.text == SiteText::ChannelName ? "channel" : "phone position") + " must be " + rangeOf(row);
    index = static_cast<int>(entry.value) - 1;
    text = value.substr(equals + 1);
    return std::nullopt;
}

} // namespace

bool isLabel(const SiteTextRow& row)
{
    return row.text == SiteText::ChannelName || row.text == SiteText::PhoneOwner;
}

std::string siteTextValueForm(const SiteTextRow& row)
{
    switch (row.text) {
    case SiteText::ChannelName:
        return "CH=TEXT";
    case SiteText::PhoneOwner:
        return "N=TEXT";
    default:
        return "TEXT";
    }
}

std::string siteTextHelp(const SiteTextRow& row, bool required)
{
    const std::string line = "one line of " + limitText(row);
    switch (row.text) {
    case SiteText::Name:
        return "The site's name: " + line + (required ? " (required)" : "");
    case SiteText::Notes:
        return "A line of the notes, in the order given: at most " + std::to_string(row.maxLines) + " lines and " +
               std::to_string(row.maxCharacters) + " characters in all; given, they replace every line, and a " +
               "single --note \"\" leaves none";
    case SiteText::ChannelName:
        return "What is wired to channel CH (" + rangeOf(row) + "), such as \"Front door\": " + line +
               "; TEXT empty leaves it unnamed. Not written into the EEPROM";
    case SiteText::PhoneOwner:
        return "Whose phone N (" + rangeOf(row) + ") is, such as \"Petrov, husband\": " + line +
               "; TEXT empty leaves it unnamed. Not written into the EEPROM";
    default:
        return "The " + std::string(row.english) + ": " + line + "; \"\" leaves it empty";
    }
}

std::optional<std::string> readSiteTexts(const std::vector<GivenSiteText>& given, std::vector<SiteTextValue>& texts)
{
    std::vector<std::string> notes;
    bool notesGiven = false;
    for (const GivenSiteText& each : given) {
        const SiteTextRow& row = *each.row;
        int index = 0;
        std::string value = each.value;
        if (isLabel(row))
            if (auto problem = splitLabel(row, each.value, index, value))
                return problem;
        value = trimmedSite(value);
        if (auto problem = checked(row, index, value, 1))
            return problem;
        if (row.text == SiteText::Notes) {
            notesGiven = true;
            if (!value.empty())
                notes.push_back(std::move(value));
            continue;
        }
        if (row.text == SiteText::Name && value.empty())
            return std::string(row.option) + ": the " + std::string(row.english) + " is empty; a site needs a name";
        const bool twice = std::any_of(texts.begin(), texts.end(), [&](const SiteTextValue& text) {
            return text.text == row.text && text.index == index;
        });
        if (twice)
            return isLabel(row)
                       ? optionText(row, index) + " is given twice: it has one " + std::string(row.english)
                       : std::string(row.option) + " can be given once: a site has one " + std::string(row.english);
        texts.push_back({row.text, index, std::move(value)});
    }
    if (!notesGiven)
        return std::nullopt;
    const SiteTextRow& row = siteTextRow(SiteText::Notes);
    std::string joined;
    for (const std::string& line : notes)
        joined += (joined.empty() ? "" : "\n") + line;
    if (notes.size() > static_cast<std::size_t>(row.maxLines))
        return std::string(row.option) + ": " + std::to_string(notes.size()) + " lines, where the notes hold at most " +
               std::to_string(row.maxLines);
    if (auto problem = checked(row, 0, joined, row.maxLines))
        return problem;
    texts.push_back({SiteText::Notes, 0, std::move(joined)});
    return std::nullopt;
}

void applySiteTexts(const std::vector<SiteTextValue>& values, SiteTexts& texts)
{
    for (const SiteTextValue& value : values)
        siteText(texts, value.text, value.index) = value.value;
}

} // namespace velmora::tool
