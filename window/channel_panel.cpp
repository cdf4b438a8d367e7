#include "window/channel_panel.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>

#include "hex/image_text.h"
#include "settings/eeprom_bytes.h"
#include "settings/setting_words.h"
#include "window/controls/widget_geometry.h"
#include "window/numeric_field.h"

namespace velmora {

namespace {

const char* const kPanelCaption = "Настройка каналов сигнализации";

const PlacedText kHeaderLabels[] = {
    {"Задержка\nсрабатывания,\nсек*0,1", {75, 30, 87, 42}},
    {"Нормальное\nсостояние\nконтакта", {175, 30, 87, 42}},
    {"Назначение\nканала", {275, 30, 63, 42}},
    {"Задержка\nактивации\nохраны, сек", {370, 30, 70, 42}},
    {"Задержка\nотправки\nСМС, сек", {370, 110, 66, 47}},
    {"Задержка\nотключения\nреле тревоги,\nсекунд", {365, 195, 79, 57}},
};

// Channel rows, one every 25 pixels: the first row's controls.
constexpr int kRowPitch = 25;
constexpr Geometry kRowLabel{20, 85, 44, 17};
constexpr Geometry kDelayField{95, 80, 50, 20};
constexpr Geometry kContactBox{205, 80, 45, 20};
// Beside each delay field, in the room before the contact column: its value in seconds.
constexpr Geometry kSecondsLabel{148, 80, 54, 20};
constexpr Geometry kPurposeBox{280, 80, 60, 20};

// Arming delay, SMS delay, relay-off delay.
const PlacedText kTimingFields[] = {
    {"60", {380, 80, 50, 20}},
    {"25", {380, 160, 50, 20}},
    {"120", {380, 255, 50, 20}},
};

// Each number ends up in one byte, hence 255 as the limit and three digits as the longest entry.
constexpr unsigned kByteMaximum = 255;
constexpr int kByteFieldLength = 3;
const char* const kDefaultDelay = "20";
// Taken from the default member value of ChannelSettings, so the panel starts with the same
// purposes as a fresh settings object.
constexpr std::uint8_t kDefaultPurposeMask = ChannelSettings{}.purposeMask;

const char* const kNormallyClosed = "НЗ";
const char* const kNormallyOpen = "НО";
const char* const kTechnological = "технол";
const char* const kGuard = "охрана";

// What a screen reader says for the fields beside their names: the unit and
// the range (a delay also its value in seconds, which the label beside it shows).
const char* const kDelayRange = "в десятых долях секунды, от 0 до 255 (от 0,0 до 25,5 с); сейчас ";
const char* const kTimingRange = "в секундах, от 0 до 255";

QRect rowRect(const Geometry& first, int channel)
{
    // Channels count from 0 here: the delay field of channel 2, shown as the third, sits at y 80 +
    // 2 * 25 = 130.
    return first.rect().translated(0, kRowPitch * channel);
}

template <std::size_t N>
std::uint8_t maskOfBoxes(const std::array<QCheckBox*, N>& boxes)
{
    std::array<bool, kChannelCount> checked{};
    for (int channel = 0; channel < kChannelCount; ++channel)
        checked[channel] = boxes[channel]->isChecked();
    return maskOf(checked);
}

} // namespace

TClassChildGroupBox_3EBE4C0::TClassChildGroupBox_3EBE4C0(QWidget* parent)
    : QGroupBox(QString::fromUtf8(kPanelCaption), parent)
{
    for (const PlacedText& header : kHeaderLabels) {
        auto* label = new QLabel(QString::fromUtf8(header.text), this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(header.geometry.rect());
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        delayFields_[channel] =
            new NumericField(QString::fromUtf8(kDefaultDelay), kByteMaximum, kByteFieldLength, this);
        delayFields_[channel]->setGeometry(rowRect(kDelayField, channel));
        secondsLabels_[channel] = new QLabel(this);
        secondsLabels_[channel]->setGeometry(rowRect(kSecondsLabel, channel));
        secondsLabels_[channel]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        showSeconds(channel);
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        contactBoxes_[channel] = new QCheckBox(QString::fromUtf8(kNormallyClosed), this);
        contactBoxes_[channel]->setGeometry(rowRect(kContactBox, channel));
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        purposeBoxes_[channel] = new QCheckBox(QString::fromUtf8(kTechnological), this);
        purposeBoxes_[channel]->setGeometry(rowRect(kPurposeBox, channel));
        purposeBoxes_[channel]->setChecked((kDefaultPurposeMask >> channel) & 1u);
    }
    nameCheckBoxes();
    for (std::size_t i = 0; i < timingFields_.size(); ++i) {
        timingFields_[i] =
            new NumericField(QString::fromUtf8(kTimingFields[i].text), kByteMaximum, kByteFieldLength, this);
        timingFields_[i]->setGeometry(kTimingFields[i].geometry.rect());
        timingFields_[i]->setAccessibleDescription(QString::fromUtf8(kTimingRange));
    }
    for (int channel = 0; channel < kChannelCount; ++channel) {
        auto* label = new QLabel(QStringLiteral("Канал %1").arg(channel + 1), this);
        label->move(rowRect(kRowLabel, channel).topLeft());
        label->adjustSize();
        rowLabels_[channel] = label;
    }

    // Wired after the defaults are in place: building the panel announces nothing.
    for (int channel = 0; channel < kChannelCount; ++channel)
        connect(delayFields_[channel], &NumericField::ValueAccepted, this, [this, channel] { showSeconds(channel); });
    for (NumericField* field : delayFields_)
        connect(field, &NumericField::ValueAccepted, this, &TClassChildGroupBox_3EBE4C0::Rebuild);
    for (NumericField* field : timingFields_)
        connect(field, &NumericField::ValueAccepted, this, &TClassChildGroupBox_3EBE4C0::Rebuild);
    for (QCheckBox* box : contactBoxes_)
        connect(box, &QCheckBox::clicked, this, &TClassChildGroupBox_3EBE4C0::onContactClicked);
    for (QCheckBox* box : purposeBoxes_)
        connect(box, &QCheckBox::clicked, this, &TClassChildGroupBox_3EBE4C0::onPurposeClicked);

    // The first blocks are made from the message loop, once the window runs.
    StartupTimer.setSingleShot(true);
    StartupTimer.setInterval(10);
    connect(&StartupTimer, &QTimer::timeout, this, &TClassChildGroupBox_3EBE4C0::onStartup);
    StartupTimer.start();
}

ChannelSettings TClassChildGroupBox_3EBE4C0::settings() const
{
    ChannelSettings settings;
    // The narrowing cast keeps the number intact as long as the field holds to its kByteMaximum
    // limit.
    for (int channel = 0; channel < kChannelCount; ++channel)
        settings.triggerDelay[channel] = static_cast<std::uint8_t>(delayFields_[channel]->value());
    // The indexes follow the order of kTimingFields; the header's accessors rely on it too.
    settings.armingDelay = static_cast<std::uint8_t>(timingFields_[0]->value());
    settings.smsDelay = static_cast<std::uint8_t>(timingFields_[1]->value());
    settings.relayOffDelay = static_cast<std::uint8_t>(timingFields_[2]->value());
    settings.contactMask = maskOfBoxes(contactBoxes_);
    settings.purposeMask = maskOfBoxes(purposeBoxes_);
    return settings;
}

void TClassChildGroupBox_3EBE4C0::showSettings(const ChannelSettings& settings)
{
    auto showNumber = [](NumericField* field, unsigned value) {
        // Holds back ValueAccepted, which would otherwise rebuild from a half-filled panel.
        const QSignalBlocker quiet(field);
        field->setText(QString::number(value));
    };
    for (int channel = 0; channel < kChannelCount; ++channel) {
        showNumber(delayFields_[channel], settings.triggerDelay[channel]);
        const QSignalBlocker quietContact(contactBoxes_[channel]);
        const QSignalBlocker quietPurpose(purposeBoxes_[channel]);
        // A mask of 05h checks the first and third channels.
        contactBoxes_[channel]->setChecked((settings.contactMask >> channel) & 1u);
        purposeBoxes_[channel]->setChecked((settings.purposeMask >> channel) & 1u);
    }
    showNumber(timingFields_[0], settings.armingDelay);
    showNumber(timingFields_[1], settings.smsDelay);
    showNumber(timingFields_[2], settings.relayOffDelay);
    // With the signals blocked nothing has refreshed the labels, so it is done by hand, as are the
    // captions below.
    for (int channel = 0; channel < kChannelCount; ++channel)
        showSeconds(channel);
    refreshContactCaptions(settings.contactMask);
    refreshPurposeCaptions(settings.purposeMask);
}

void TClassChildGroupBox_3EBE4C0::setChannelNames(const ChannelNames& names)
{
    names_ = names;
    for (int channel = 0; channel < kChannelCount; ++channel) {
        const QString tip = channelLabelLine(channel + 1, names_);
        QWidget* const row[] = {rowLabels_[channel], delayFields_[channel], secondsLabels_[channel],
                                contactBoxes_[channel], purposeBoxes_[channel]};
        for (QWidget* widget : row)
            widget->setToolTip(tip);
    }
}

int TClassChildGroupBox_3EBE4C0::channelOfDelayField(const QObject* field) const
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        if (delayFields_[channel] == field)
            return channel;
    return -1;
}

void TClassChildGroupBox_3EBE4C0::showSeconds(int channel)
{
    // The field holds tenths of a second: 5 is half a second, not five.
    const QString seconds = QString::fromStdString(tenthsAsSeconds(delayFields_[channel]->value()));
    secondsLabels_[channel]->setText(seconds);
    delayFields_[channel]->setAccessibleDescription(QString::fromUtf8(kDelayRange) + seconds);
}

void TClassChildGroupBox_3EBE4C0::nameCheckBoxes()
{
    // The caption is the box's meaning (НЗ or НО, охрана or технол): a
    // screen reader says it with the column, not just "checked".
    const auto name = [](int channel, std::string_view column, const QCheckBox* box) {
        return QStringLiteral("Канал %1, %2: %3")
            .arg(channel + 1)
            .arg(QString::fromUtf8(column.data(), static_cast<qsizetype>(column.size())), box->text());
    };
    for (int channel = 0; channel < kChannelCount; ++channel) {
        contactBoxes_[channel]->setAccessibleName(
            name(channel, russianChannelColumnName(Setting::Contact), contactBoxes_[channel]));
        purposeBoxes_[channel]->setAccessibleName(
            name(channel, russianChannelColumnName(Setting::Purpose), purposeBoxes_[channel]));
    }
}

void TClassChildGroupBox_3EBE4C0::Rebuild()
{
    std::string block;
    appendChannelBlock(block, settings());
    // Stored before the signal, so a receiver that calls Block() gets the same bytes it was sent.
    block_ = QByteArray(block.data(), static_cast<qsizetype>(block.size()));
    emit BlockReady(block_);
}

void TClassChildGroupBox_3EBE4C0::refreshContactCaptions(std::uint8_t mask)
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        contactBoxes_[channel]->setText(QString::fromUtf8((mask >> channel) & 1u ? kNormallyOpen : kNormallyClosed));
    nameCheckBoxes();
}

void TClassChildGroupBox_3EBE4C0::refreshPurposeCaptions(std::uint8_t mask)
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        purposeBoxes_[channel]->setText(QString::fromUtf8((mask >> channel) & 1u ? kTechnological : kGuard));
    nameCheckBoxes();
}

void TClassChildGroupBox_3EBE4C0::onContactClicked()
{
    const std::uint8_t mask = maskOfBoxes(contactBoxes_);
    // Rebuild reads the check marks, not the captions, so the block does not depend on which of
    // the two steps comes first.
    Rebuild();
    refreshContactCaptions(mask);
}

void TClassChildGroupBox_3EBE4C0::onPurposeClicked()
{
    refreshPurposeCaptions(maskOfBoxes(purposeBoxes_));
    Rebuild();
}

void TClassChildGroupBox_3EBE4C0::onStartup()
{
    // Both handlers run for their captions as well as the block, so BlockReady is emitted twice at
    // startup.
    onPurposeClicked();
    onContactClicked();
}

} // namespace velmora
