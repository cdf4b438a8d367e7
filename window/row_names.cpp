#include "window/row_names.h"

#include <QStringList>

#include "settings/phone_warnings.h"
#include "sheet/labelled_names.h"

namespace velmora {

namespace {

QString withLabel(int number, const std::string& label)
{
    return label.empty() ? QString::number(number)
                         : QStringLiteral("%1 (%2)").arg(number).arg(QString::fromStdString(label));
}

} // namespace

QString numberWithOwner(int field, const PhoneOwners& owners)
{
    return withLabel(field, owners.at(static_cast<std::size_t>(field - 1)));
}

QString numbersWithOwners(const std::vector<int>& fields, const PhoneOwners& owners)
{
    QStringList parts;
    std::vector<int> run; // numbers without an owner, listed as ranges
    const auto endRun = [&] {
        if (!run.empty())
            parts << QString::fromStdString(fieldRanges(run, "–"));
        run.clear();
    };
    for (int field : fields) {
        if (owners.at(static_cast<std::size_t>(field - 1)).empty()) {
            run.push_back(field);
            continue;
        }
        endRun();
        parts << numberWithOwner(field, owners);
    }
    endRun();
    return parts.join(QStringLiteral(", "));
}

QString channelPrefix(int channel, const ChannelNames& names)
{
    if (channel < 1 || names.at(static_cast<std::size_t>(channel - 1)).empty())
        return QString();
    return QString::fromStdString(labelledName("Канал", channel, names.at(static_cast<std::size_t>(channel - 1)))) +
           QStringLiteral(": ");
}

QString channelLabelLine(int channel, const ChannelNames& names)
{
    const std::string& name = names.at(static_cast<std::size_t>(channel - 1));
    return name.empty() ? QString() : QStringLiteral("Канал %1: %2").arg(channel).arg(QString::fromStdString(name));
}

QString ownerLine(int field, const PhoneOwners& owners)
{
    const std::string& owner = owners.at(static_cast<std::size_t>(field - 1));
    return owner.empty() ? QString() : QStringLiteral("Номер %1: %2").arg(field).arg(QString::fromStdString(owner));
}

} // namespace velmora
