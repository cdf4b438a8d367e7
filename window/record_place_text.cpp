#include "window/record_place_text.h"

#include <QStringList>

#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "settings/setting_table.h"
#include "sites/site_record.h"

namespace velmora {

namespace {

// The record's own keys besides the settings' and the site's texts.
struct KeyWords {
    std::string_view key;
    const char* words;
    bool container; // left out when a place inside it follows
};

constexpr KeyWords kRecordKeys[] = {
    {"settings", "настройки", true},
    {"site", "сведения об объекте", true},
    {"channels", "каналы", false},
    {"channel", "номер канала", false},
    {"phones", "номера", false},
    {"fingerprint", "отпечаток настроек", false},
    {"variant", "вариант прошивки", false},
    {"firmware", "файл прошивки", false},
    {"fileName", "имя файла", false},
    {"sha256", "SHA-256", false},
    {"created", "дата создания", false},
    {"changed", "дата изменения", false},
    {"format", "формат", false},
    {"version", "версия", false},
};

QString fromTable(std::string_view words)
{
    return QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size()));
}

// «Название канала» in the middle of a sentence; «СМС», «SHA-256» stay.
QString inSentence(const QString& words)
{
    if (words.size() < 2 || !words[0].isUpper() || !words[1].isLower())
        return words;
    return words.left(1).toLower() + words.mid(1);
}

// A JSON pointer's keys, "~1" and "~0" read back as '/' and '~'.
std::vector<std::string> pointerKeys(std::string_view pointer)
{
    std::vector<std::string> keys;
    if (pointer.empty())
        return keys;
    if (pointer.front() == '/')
        pointer.remove_prefix(1);
    while (true) {
        const std::size_t end = pointer.find('/');
        std::string key;
        const std::string_view raw = pointer.substr(0, end);
        for (std::size_t at = 0; at < raw.size(); ++at) {
            if (raw[at] == '~' && at + 1 < raw.size() && (raw[at + 1] == '0' || raw[at + 1] == '1')) {
                key += raw[++at] == '0' ? '~' : '/';
                continue;
            }
            key += raw[at];
        }
        keys.push_back(std::move(key));
        if (end == std::string_view::npos)
            break;
        pointer.remove_prefix(end + 1);
    }
    return keys;
}

std::optional<long long> arrayIndex(const std::string& key)
{
    long long index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    if (error != std::errc() || end != key.data() + key.size() || key.empty() || index < 0)
        return std::nullopt;
    return index;
}

std::optional<QString> siteTextWords(const std::string& key)
{
    for (const SiteTextRow& row : kSiteTextTable)
        if (row.jsonKey == key)
            return inSentence(fromTable(row.russian));
    return std::nullopt;
}

// The words of one key: a setting's, a site text's, the record's own; a
// key in "site" is a site text's ("contact" is also a channel setting's).
std::optional<QString> keyWords(const std::string& key, const std::string& parent, bool& container)
{
    container = false;
    if (parent == "site")
        if (const std::optional<QString> words = siteTextWords(key))
            return words;
    for (const SettingRow& row : kSettingTable)
        if (row.jsonKey == key && row.place != SettingPlace::Phone)
            return inSentence(fromTable(row.place == SettingPlace::Channel && !row.russianColumn.empty()
                                            ? row.russianColumn
                                            : row.russianName));
    if (const std::optional<QString> words = siteTextWords(key))
        return words;
    for (const KeyWords& words : kRecordKeys)
        if (words.key == key) {
            container = words.container;
            return QString::fromUtf8(words.words);
        }
    return std::nullopt;
}

// The words of an entry of an array: «канал 4», «номер 3», «название канала 2».
std::optional<QString> entryWords(const std::string& array, long long index)
{
    const QString number = QString::number(index + 1);
    if (array == "channels")
        return QStringLiteral("канал ") + number;
    if (array == settingRow(Setting::Phone).jsonKey)
        return QStringLiteral("номер ") + number;
    for (const SiteTextRow& row : kSiteTextTable)
        if (row.jsonKey == array && (row.text == SiteText::ChannelName || row.text == SiteText::PhoneOwner))
            return inSentence(fromTable(row.russian)) + QLatin1Char(' ') + number;
    return std::nullopt;
}

} // namespace

QString recordPlaceText(std::string_view pointer)
{
    const std::vector<std::string> keys = pointerKeys(pointer);
    QStringList words;
    bool lastIsContainer = false;
    bool anyKnown = false;
    for (std::size_t at = 0; at < keys.size(); ++at) {
        if (lastIsContainer)
            words.removeLast();
        lastIsContainer = false;
        if (at + 1 < keys.size())
            if (const std::optional<long long> index = arrayIndex(keys[at + 1]))
                if (const std::optional<QString> entry = entryWords(keys[at], *index)) {
                    words << *entry;
                    anyKnown = true;
                    ++at;
                    continue;
                }
        bool container = false;
        if (const std::optional<QString> known = keyWords(keys[at], at > 0 ? keys[at - 1] : std::string(), container)) {
            words << *known;
            anyKnown = true;
            lastIsContainer = container;
            continue;
        }
        words << QString::fromStdString(keys[at]);
    }
    return anyKnown ? words.join(QStringLiteral(", ")) : QString();
}

} // namespace velmora
