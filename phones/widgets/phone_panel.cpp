/*
 * Shows ten phone numbers and two recipient counts as editable fields and turns them into EEPROM
 * image text. Edits mark a bad number at once and are announced through InputChanged; showSettings
 * fills the fields without announcing anything. Assemble reads the fields back through settings(),
 * puts the channel block from the Channels callback in front and hands the finished text out with
 * ImageReady.
 */
#include "phones/widgets/phone_panel.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "channels/widgets/numeric_field.h"
#include "phones/phone_check.h"
#include "phones/widgets/phone_problem_text.h"
#include "ui_common/cp1251.h"
#include "ui_common/widget_geometry.h"

namespace velmora {

namespace {

const char* const kPanelCaption = "Список телефонных номеров получателей СМС";
const char* const kDefaultPhone = "79160000000";

// Numbers 1-5 in the left column, 6-10 in the right one, one row every 35 pixels.
constexpr int kPhonesPerColumn = 5;
constexpr int kRowPitch = 35;
constexpr Geometry kPhoneLabel[] = {{10, 35, 13, 17}, {160, 35, 13, 17}};
constexpr Geometry kPhoneField[] = {{25, 30, 105, 20}, {180, 30, 105, 20}};

const PlacedText kCountLabels[] = {
    {"Первые N номеров для\nСМС о сработке каналов\nсигнализации", {305, 30, 142, 42}},
    {"Первые N номеров для\nСМС о пропадании питания\nи снятии/постановке на\nохрану", {305, 110, 145, 57}},
};
const PlacedText kCountFields[] = {
    {"1", {350, 75, 50, 20}},
    {"1", {350, 170, 50, 20}},
};

const QColor kInvalidBackground(255, 205, 205);

QRect phoneRect(const Geometry (&column)[2], int index)
{
    // The quotient picks the column and the remainder the row: index 7 is column 1, row 2, so its
    // field sits at x 180, y 30 + 2 * 35 = 100.
    return column[index / kPhonesPerColumn].rect().translated(0, kRowPitch * (index % kPhonesPerColumn));
}

NumericField* makeCountField(const PlacedText& control, QWidget* parent)
{
    auto* field = new NumericField(QString::fromUtf8(control.text), kMaxRecipients, 0, parent);
    field->setGeometry(control.geometry.rect());
    return field;
}

} // namespace

TClassChildGroupBox_447C760::TClassChildGroupBox_447C760(QWidget* parent)
    : QGroupBox(QString::fromUtf8(kPanelCaption), parent)
{
    for (int index = 0; index < kPhoneCount; ++index) {
        auto* label = new QLabel(QStringLiteral("%1.").arg(index + 1), this);
        label->move(phoneRect(kPhoneLabel, index).topLeft());
        label->adjustSize();
        auto* field = new QLineEdit(QString::fromUtf8(kDefaultPhone), this);
        field->setMaxLength(kPhoneLength);
        field->setAlignment(Qt::AlignCenter);
        field->setGeometry(phoneRect(kPhoneField, index));
        phoneFields_[index] = field;
    }
    for (const PlacedText& control : kCountLabels) {
        auto* label = new QLabel(QString::fromUtf8(control.text), this);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setGeometry(control.geometry.rect());
    }
    alarmRecipients_ = makeCountField(kCountFields[0], this);
    powerArmRecipients_ = makeCountField(kCountFields[1], this);

    // Wired after the defaults are in place: building the panel announces nothing.
    for (int index = 0; index < kPhoneCount; ++index) {
        // The index is captured by value because the loop variable is gone when the signal fires.
        // The field is marked before InputChanged goes out, so listeners find its colour and
        // tooltip already up to date.
        connect(phoneFields_[index], &QLineEdit::textChanged, this, [this, index] {
            markPhoneField(index);
            emit InputChanged();
        });
    }
    connect(alarmRecipients_, &NumericField::ValueAccepted, this, &TClassChildGroupBox_447C760::InputChanged);
    connect(powerArmRecipients_, &NumericField::ValueAccepted, this, &TClassChildGroupBox_447C760::InputChanged);
}

PhoneSettings TClassChildGroupBox_447C760::settings() const
{
    // Numbers are taken as typed, with no check here, so the result can hold a phone that
    // markPhoneField has flagged.
    PhoneSettings settings;
    settings.alarmRecipients = alarmRecipients_->value();
    settings.powerArmRecipients = powerArmRecipients_->value();
    for (int index = 0; index < kPhoneCount; ++index)
        settings.phones[index] = toCp1251(phoneFields_[index]->text()).toStdString();
    return settings;
}

void TClassChildGroupBox_447C760::showSettings(const PhoneSettings& settings)
{
    auto showText = [](QLineEdit* field, const QString& text) {
        // Blocking lasts for this one setText. It also keeps the textChanged handler from running,
        // which is why the loop below has to call markPhoneField itself.
        const QSignalBlocker quiet(field);
        field->setText(text);
    };
    for (int index = 0; index < kPhoneCount; ++index) {
        showText(phoneFields_[index], fromCp1251(toByteArray(settings.phones[index])));
        markPhoneField(index);
    }
    showText(alarmRecipients_, QString::number(settings.alarmRecipients));
    showText(powerArmRecipients_, QString::number(settings.powerArmRecipients));
}

void TClassChildGroupBox_447C760::Assemble()
{
    // Without a Channels callback the block is empty and the text starts directly with the two
    // counts.
    const QByteArray block = Channels ? Channels() : QByteArray();
    // appendEepromText only adds to the end, so without this the previous image would stay in
    // front of the new one.
    assembled_.clear();
    appendEepromText(assembled_, view(block), settings());
    // Stored before the signal, so a slot that reads image_ sees the same text it was sent.
    image_ = toByteArray(assembled_);
    emit ImageReady(image_);
}

void TClassChildGroupBox_447C760::markPhoneField(int index)
{
    QLineEdit* field = phoneFields_[index];
    // Phones are numbered from 1 for the check, while the field array starts at 0.
    const auto problem = checkPhone(index + 1, view(toCp1251(field->text())));
    if (problem) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Base, kInvalidBackground);
        field->setPalette(palette);
        field->setToolTip(phoneProblemText(*problem) + QStringLiteral(".\n") + phoneRuleText());
    } else {
        // An empty palette sets no colours of its own, so the field goes back to the inherited
        // ones instead of keeping the invalid background.
        field->setPalette(QPalette());
        field->setToolTip(QString());
    }
}

} // namespace velmora
