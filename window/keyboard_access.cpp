#include "window/keyboard_access.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "settings/setting_words.h"
#include "window/channel_panel.h"
#include "window/numeric_field.h"
#include "window/phone_panel.h"

namespace velmora {

namespace {

// A delay's column heading, as a screen reader says it after "Канал N, ";
// the check boxes' names follow their captions (the channel panel sets them).
const std::string kDelayName(russianChannelColumnName(Setting::TriggerDelay));
// The three timings: their labels in one line each.
const char* const kTimingNames[] = {
    "Задержка активации охраны, сек",
    "Задержка отправки СМС, сек",
    "Задержка отключения реле тревоги, секунд",
};

QString channelName(int channel, const std::string& column)
{
    return QStringLiteral("Канал %1, %2").arg(channel + 1).arg(QString::fromStdString(column));
}

} // namespace

void setUpKeyboardAccess(TClassChildGroupBox_3EBE4C0& channels, TClassChildGroupBox_447C760& phones, QWidget& codeView,
                         const QList<QPushButton*>& buttons)
{
    QList<QWidget*> order;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        channels.delayField(channel)->setAccessibleName(channelName(channel, kDelayName));
        order << channels.delayField(channel) << channels.contactBox(channel) << channels.purposeBox(channel);
    }
    QWidget* timings[] = {channels.armingDelayField(), channels.smsDelayField(), channels.relayOffDelayField()};
    for (int i = 0; i < 3; ++i) {
        timings[i]->setAccessibleName(QString::fromUtf8(kTimingNames[i]));
        order << timings[i];
    }
    for (int index = 0; index < kPhoneCount; ++index)
        order << phones.phoneField(index);
    order << phones.alarmRecipientsField() << phones.powerArmRecipientsField() << &codeView;
    for (QPushButton* button : buttons)
        order << button;
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace velmora
