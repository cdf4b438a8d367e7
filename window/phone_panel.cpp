#include "window/phone_panel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include "hex/image_text.h"
#include "settings/phone_check.h"
#include "window/controls/field_mark.h"
#include "window/controls/widget_geometry.h"
#include "window/cp1251.h"
#include "window/numeric_field.h"
#include "window/phone_field.h"
#include "window/phone_problem_text.h"
#include "window/phone_warning_text.h"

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
const char* const kFillCaption = "Заполнить неизменённые номера номером 1";

// What a screen reader says for each count field: its label in one line.
const char* const kCountNames[] = {
    "Первые N номеров для СМС о сработке каналов сигнализации",
    "Первые N номеров для СМС о пропадании питания и снятии/постановке на охрану",
};

// The index counts from 0 down the left column, then down the right one. Index 7 gives column 7 /
// 5 = 1 and row 7 % 5 = 2, so its field stands at 180, 30 + 2 * 35 = 100. An index of 10 or more
// would read past the two columns.
QRect phoneRect(const Geometry (&column)[2], int index)
{
    return column[index / kPhonesPerColumn].rect().translated(0, kRowPitch * (index % kPhonesPerColumn));
}

NumericField* makeCountField(const PlacedText& control, QWidget* parent)
{
    auto* field = new NumericField(QString::fromUtf8(control.text), kMaxRecipients, 0, parent);
    field->setGeometry(control.geometry.rect());
    // A screen reader says it after the field's name: what it counts and its range.
    field->setAccessibleDescription(QStringLiteral("число номеров, от 0 до %1").arg(kMaxRecipients));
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
        auto* field = new PhoneField(QString::fromUtf8(kDefaultPhone), this);
        field->setGeometry(phoneRect(kPhoneField, index));
        field->setAccessibleName(QStringLiteral("Телефонный номер %1").arg(index + 1));
        label->setBuddy(field);
        phoneFields_[index] = field;
    }
    QLabel* countLabels[2] = {};
    for (int i = 0; i < 2; ++i) {
        countLabels[i] = new QLabel(QString::fromUtf8(kCountLabels[i].text), this);
        countLabels[i]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        countLabels[i]->setGeometry(kCountLabels[i].geometry.rect());
    }
    alarmRecipients_ = makeCountField(kCountFields[0], this);
    powerArmRecipients_ = makeCountField(kCountFields[1], this);
    NumericField* countFields[2] = {alarmRecipients_, powerArmRecipients_};
    for (int i = 0; i < 2; ++i) {
        countLabels[i]->setBuddy(countFields[i]);
        countFields[i]->setAccessibleName(QString::fromUtf8(kCountNames[i]));
    }
    // A window-wide shortcut, so it works from any field.
    fillAction_ = new QAction(QString::fromUtf8(kFillCaption), this);
    fillAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    fillAction_->setShortcutContext(Qt::WindowShortcut);
    addAction(fillAction_);
    connect(fillAction_, &QAction::triggered, this, &TClassChildGroupBox_447C760::fillUncoveredPlaceholders);
    for (QLineEdit* field : phoneFields_)
        static_cast<PhoneField*>(field)->setListAction(fillAction_);
    markFields();

    // Wired after the defaults are in place: building the panel announces nothing.
    for (int index = 0; index < kPhoneCount; ++index) {
        connect(phoneFields_[index], &QLineEdit::textChanged, this, &TClassChildGroupBox_447C760::InputChanged);
        connect(
            static_cast<PhoneField*>(phoneFields_[index]), &PhoneField::PasteRefused, this,
            [this, index](const PhonePaste& paste) { emit PasteRefused(pasteRefusalText(index + 1, paste, owners_)); });
    }
    connect(alarmRecipients_, &NumericField::ValueAccepted, this, &TClassChildGroupBox_447C760::InputChanged);
    connect(powerArmRecipients_, &NumericField::ValueAccepted, this, &TClassChildGroupBox_447C760::InputChanged);
}

// Phone texts are passed on unchecked, even empty or too short ones; markFields does the checking.
PhoneSettings TClassChildGroupBox_447C760::settings() const
{
    PhoneSettings settings;
    settings.alarmRecipients = alarmRecipients_->value();
    settings.powerArmRecipients = powerArmRecipients_->value();
    for (int index = 0; index < kPhoneCount; ++index)
        settings.phones[index] = toCp1251(phoneFields_[index]->text()).toStdString();
    return settings;
}

void TClassChildGroupBox_447C760::showSettings(const PhoneSettings& settings)
{
    // The blocker lasts for one setText. Without it InputChanged would go out while some fields
    // still held the old settings, and an image could be built from the mixture.
    auto showText = [](QLineEdit* field, const QString& text) {
        const QSignalBlocker quiet(field);
        field->setText(text);
    };
    for (int index = 0; index < kPhoneCount; ++index)
        showText(phoneFields_[index], fromCp1251(toByteArray(settings.phones[index])));
    showText(alarmRecipients_, QString::number(settings.alarmRecipients));
    showText(powerArmRecipients_, QString::number(settings.powerArmRecipients));
    // With the signals blocked no Assemble follows from the new texts, so the marks and warnings_
    // are renewed here.
    markFields();
}

void TClassChildGroupBox_447C760::setOwners(const PhoneOwners& owners)
{
    if (owners == owners_)
        return;
    owners_ = owners;
    markFields();
}

void TClassChildGroupBox_447C760::Assemble()
{
    // Until setChannels has been called the block is simply empty.
    const QByteArray block = Channels ? Channels() : QByteArray();
    // appendEepromText adds to the end of the string, so the last image has to be emptied out
    // first.
    assembled_.clear();
    appendEepromText(assembled_, view(block), settings());
    image_ = toByteArray(assembled_);
    // Every change comes through here, the counts' too: the marks follow it.
    markFields();
    // Raised last, so that a receiver who asks for Image() or warnings() gets the values that
    // belong to this image.
    emit ImageReady(image_);
}

void TClassChildGroupBox_447C760::fillUncoveredPlaceholders()
{
    const PhoneSettings phones = settings();
    const std::vector<int> fields = uncoveredPlaceholders(phones);
    const QString first = fromCp1251(toByteArray(phones.phones[0]));
    const QString one = numberWithOwner(1, owners_);
    if (fields.empty()) {
        emit FillReported(QStringLiteral("Нечего заполнять: неизменённых номеров вне числа получателей СМС нет."));
        return;
    }
    if (checkPhone(1, phones.phones[0])) {
        emit FillReported(QStringLiteral("Номера не заполнены: номер %1 неверный. Сначала исправьте его.").arg(one));
        return;
    }
    if (phones.phones[0] == kPlaceholderPhone) {
        emit FillReported(
            QStringLiteral("Номера не заполнены: номер %1 тоже не изменён. Сначала введите номер 1.").arg(one));
        return;
    }
    // One warning is not to become ten.
    for (const PhoneWarning& warning : warnings_)
        if (warning.kind == PhoneWarning::Kind::DomesticForm && warning.fields.front() == 1) {
            emit FillReported(
                QStringLiteral("Номера не заполнены: номер %1 записан без кода страны 7. Сначала исправьте его.")
                    .arg(one));
            return;
        }
    const PhoneSettings filled = withUncoveredPlaceholdersFilled(phones);
    for (int field : fields) {
        const QSignalBlocker quiet(phoneFields_[field - 1]);
        phoneFields_[field - 1]->setText(fromCp1251(toByteArray(filled.phones[field - 1])));
    }
    // One change for the whole fill, as one typed change would be.
    emit InputChanged();
    emit FillReported((fields.size() == 1 ? QStringLiteral("Номер %1 заполнен номером 1 (%2).")
                                          : QStringLiteral("Номера %1 заполнены номером 1 (%2)."))
                          .arg(numbersWithOwners(fields, owners_), first));
}

void TClassChildGroupBox_447C760::markFields()
{
    const PhoneSettings phones = settings();
    warnings_ = checkWarnings(phones);
    std::array<QStringList, kPhoneCount> phoneWarnings;
    std::array<bool, kPhoneCount> onlyNotices;
    onlyNotices.fill(true);
    QStringList countWarnings;
    for (const PhoneWarning& warning : warnings_) {
        if (warning.kind == PhoneWarning::Kind::AlarmSmsToNobody)
            countWarnings << phoneWarningText(warning);
        for (int field : warning.fields) {
            phoneWarnings[field - 1] << phoneWarningText(warning, field);
            onlyNotices[field - 1] = onlyNotices[field - 1] && isNotice(warning);
        }
    }
    for (int index = 0; index < kPhoneCount; ++index) {
        QLineEdit& field = *phoneFields_[index];
        // Whose number it is first, then what is wrong with it.
        QStringList tip;
        if (const QString owner = ownerLine(index + 1, owners_); !owner.isEmpty())
            tip << owner;
        if (const auto problem = checkPhone(index + 1, phones.phones[index]))
            markField(field, FieldMark::Error,
                      (tip << phoneProblemText(*problem) + QStringLiteral(".\n") + phoneRuleText()).join('\n'));
        else if (!phoneWarnings[index].isEmpty())
            markField(field, onlyNotices[index] ? FieldMark::Notice : FieldMark::Warning,
                      (tip << phoneWarnings[index]).join(QLatin1Char('\n')));
        else
            markField(field, FieldMark::None, tip.join(QLatin1Char('\n')));
    }
    markField(*alarmRecipients_, countWarnings.isEmpty() ? FieldMark::None : FieldMark::Warning,
              countWarnings.join(QLatin1Char('\n')));
}

} // namespace velmora
