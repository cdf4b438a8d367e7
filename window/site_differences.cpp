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

QString line(const QString& what, const QString& inWindow, const QString& onDisk)
{
    return QStringLiteral("%1: в окне %2, на диске %3").arg(what, inWindow, onDisk);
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

QStringList siteDifferences(const SiteRecord& inWindow, const SiteRecord& onDisk)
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
            lines << line(what, quotedOrEmpty(ours), quotedOrEmpty(theirs));
        }
    }
    if (inWindow.variant != onDisk.variant)
        lines << line(QStringLiteral("Вариант прошивки"), russian(variantInfo(inWindow.variant).name),
                      russian(variantInfo(onDisk.variant).name));
    if (inWindow.firmware != onDisk.firmware)
        lines << line(QStringLiteral("Файл прошивки"), firmwareText(inWindow.firmware), firmwareText(onDisk.firmware));
    for (const SettingDifference& difference : compareSettings(inWindow.settings, onDisk.settings)) {
        const bool phone = difference.setting == Setting::Phone;
        // The window's numbers are Windows-1251 bytes as typed; a record's are digits.
        const QString ours = phone ? fromCp1251(toByteArray(difference.firstPhone))
                                   : QString::fromStdString(russianValue(difference, true));
        const QString theirs = phone ? QString::fromStdString(difference.secondPhone)
                                     : QString::fromStdString(russianValue(difference, false));
        lines << line(QString::fromStdString(labelledSettingName(difference, &inWindow.texts)), ours, theirs);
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
