#include "window/site_differences.h"

#include "settings/setting_words.h"
#include "settings/settings_comparison.h"
#include "sheet/labelled_names.h"
#include "window/cp1251.h"

namespace velmora {

namespace {

QString quotedOrEmpty(const std::string& text)
{
    return text.empty() ? QStringLiteral("(пусто)") : QStringLiteral("«%1»").arg(QString::fromStdString(text));
}

// Who changed it since the window read the record: so that the user sees
// which change «Записать мою версию» would undo.
enum class ChangedBy { Unknown, Window, Disk, Both };

QString line(const QString& what, const QString& inWindow, const QString& onDisk, ChangedBy by)
{
    static const char* const kBy[] = {"", " (изменено в этом окне)", " (изменено другой программой)",
                                      " (изменено и в этом окне, и другой программой)"};
    return QStringLiteral("%1: в окне %2, на диске %3%4")
        .arg(what, inWindow, onDisk, QString::fromUtf8(kBy[static_cast<int>(by)]));
}

template <class T>
ChangedBy changedBy(const T& ours, const T& theirs, const T* read)
{
    if (!read)
        return ChangedBy::Unknown;
    const bool window = !(ours == *read);
    const bool disk = !(theirs == *read);
    return window && disk ? ChangedBy::Both : window ? ChangedBy::Window : ChangedBy::Disk;
}

// Whether a setting, by its kind and its channel or number, is among `differences`.
bool among(const SettingDifference& difference, const std::vector<SettingDifference>& differences)
{
    for (const SettingDifference& other : differences)
        if (other.setting == difference.setting && other.number == difference.number)
            return true;
    return false;
}

QString russian(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString firmwareText(const std::optional<DeliveredFirmware>& firmware)
{
    return firmware ? quotedOrEmpty(firmware->fileName) : QStringLiteral("(не указан)");
}

} // namespace

QStringList siteDifferences(const SiteRecord& inWindow, const SiteRecord& onDisk, const SiteRecord* read)
{
    QStringList lines;
    for (const SiteTextRow& row : kSiteTextTable) {
        const bool label = row.text == SiteText::ChannelName || row.text == SiteText::PhoneOwner;
        const int entries = row.text == SiteText::ChannelName  ? kChannelCount
                            : row.text == SiteText::PhoneOwner ? kPhoneCount
                                                               : 1;
        for (int index = 0; index < entries; ++index) {
            const std::string& ours = siteText(inWindow.texts, row.text, index);
            const std::string& theirs = siteText(onDisk.texts, row.text, index);
            if (ours == theirs)
                continue;
            const QString what =
                label ? QStringLiteral("%1 %2").arg(russian(row.russian)).arg(index + 1) : russian(row.russian);
            lines << line(what, quotedOrEmpty(ours), quotedOrEmpty(theirs),
                          changedBy(ours, theirs, read ? &siteText(read->texts, row.text, index) : nullptr));
        }
    }
    if (inWindow.variant != onDisk.variant)
        lines << line(QStringLiteral("Вариант прошивки"), russian(variantInfo(inWindow.variant).name),
                      russian(variantInfo(onDisk.variant).name),
                      changedBy(inWindow.variant, onDisk.variant, read ? &read->variant : nullptr));
    if (inWindow.firmware != onDisk.firmware)
        lines << line(QStringLiteral("Файл прошивки"), firmwareText(inWindow.firmware), firmwareText(onDisk.firmware),
                      changedBy(inWindow.firmware, onDisk.firmware, read ? &read->firmware : nullptr));
    const std::vector<SettingDifference> byWindow =
        read ? compareSettings(read->settings, inWindow.settings) : std::vector<SettingDifference>{};
    const std::vector<SettingDifference> byDisk =
        read ? compareSettings(read->settings, onDisk.settings) : std::vector<SettingDifference>{};
    for (const SettingDifference& difference : compareSettings(inWindow.settings, onDisk.settings)) {
        const bool window = among(difference, byWindow);
        const bool disk = among(difference, byDisk);
        const ChangedBy by = !read            ? ChangedBy::Unknown
                             : window && disk ? ChangedBy::Both
                             : window         ? ChangedBy::Window
                                              : ChangedBy::Disk;
        const bool phone = difference.setting == Setting::Phone;
        // The window's numbers are Windows-1251 bytes as typed; a record's are digits.
        const QString ours = phone ? fromCp1251(toByteArray(difference.firstPhone))
                                   : QString::fromStdString(russianValue(difference, true));
        const QString theirs = phone ? QString::fromStdString(difference.secondPhone)
                                     : QString::fromStdString(russianValue(difference, false));
        lines << line(QString::fromStdString(labelledSettingName(difference, &inWindow.texts)), ours, theirs, by);
    }
    return lines;
}

QString changedRecordText(const QString& siteName, const QStringList& differences, int shown)
{
    QStringList text{QStringLiteral("Запись объекта «%1» изменилась на диске после того, как окно её прочитало: "
                                    "её сохранило другое окно или другая программа.")
                         .arg(siteName)};
    text << QString();
    if (differences.isEmpty()) {
        text << QStringLiteral("Сведения и настройки совпадают, отличается только время записи.");
    } else {
        text << QStringLiteral("Отличия:");
        for (const QString& difference : differences.mid(0, shown))
            text << QStringLiteral("• ") + difference;
        if (differences.size() > shown)
            text << QStringLiteral("…и ещё %1").arg(differences.size() - shown);
    }
    return text.join(QLatin1Char('\n'));
}

} // namespace velmora
