#include "window/keyboard_access.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "settings/setting_table.h"
#include "window/channel_panel.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"

namespace velmora {

namespace {

// The three timings: their labels in one line each.
const char* const kTimingNames[] = {
    "Задержка активации охраны, сек",
    "Задержка отправки СМС, сек",
    "Задержка отключения реле тревоги, секунд",
};

// A channel row's field, as a screen reader says it after "Канал N, ": its
// column, or a name of its own where the column's alone would be unclear.
std::string_view channelFieldName(const SettingRow& row)
{
    return row.russianAccessibleName.empty() ? row.russianColumn : row.russianAccessibleName;
}

QString channelName(int channel, std::string_view column)
{
    return QStringLiteral("Канал %1, %2").arg(channel + 1).arg(QString::fromUtf8(column.data(), column.size()));
}

} // namespace

void setUpKeyboardAccess(TClassChildGroupBox_3EBE4C0& channels, TClassChildGroupBox_447C760& phones, QWidget& codeView,
                         const QList<QPushButton*>& buttons)
{
    QList<QWidget*> order;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        // The row's fields in the order of its settings in the table. The
        // check boxes' names follow their captions: the channel panel sets them.
        QWidget* const fields[] = {channels.delayField(channel), channels.contactBox(channel),
                                   channels.purposeBox(channel)};
        static_assert(std::size(fields) == kChannelSettings.size());
        for (QWidget* field : fields)
            order << field;
        channels.delayField(channel)->setAccessibleName(
            channelName(channel, channelFieldName(settingRow(Setting::TriggerDelay))));
    }
    for (int i = 0; i < static_cast<int>(std::size(kTimingNames)); ++i) {
        channels.timingField(i)->setAccessibleName(QString::fromUtf8(kTimingNames[i]));
        order << channels.timingField(i);
    }
    for (int index = 0; index < kPhoneCount; ++index)
        order << phones.phoneField(index);
    order << phones.countField(0) << phones.countField(1) << &codeView;
    for (QPushButton* button : buttons)
        order << button;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace velmora
