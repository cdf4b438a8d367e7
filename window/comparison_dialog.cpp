#include "window/comparison_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <string>

#include "settings/fingerprint.h"
#include "settings/setting_words.h"
#include "settings/settings_comparison.h"
#include "sheet/labelled_names.h"
#include "window/cp1251.h"
#include "window/dialog_titles.h"
#include "window/result_table.h"

namespace velmora {

namespace {

const char* const kColumns[] = {"Настройка", "В окне", "В файле"};
const char* const kTableName = "Различающиеся настройки";
const char* const kSame = "Настройки EEPROM совпадают";
// The comparison reads the settings alone: a chip flashed with another
// program has the same settings, and must not pass for right here.
const char* const kSettingsOnly =
    "Сравниваются только настройки EEPROM. Программу и слово конфигурации "
    "проверяет «Проверить…» в меню «Объект» (Ctrl+Shift+K).";
const char* const kEmptyPhone = "(пусто)";
const char* const kNoFingerprint = "нет (в списке есть неверные номера)";

QString fingerprint(const Configuration& configuration)
{
    // Without a checksum the result is an empty string, which the dialog's constructor tests for
    // in the window's settings.
    const auto crc = fingerprintOf(configuration);
    return crc ? QString::fromStdString(fingerprintText(*crc)) : QString();
}

QString valueText(const SettingDifference& difference, bool inWindow)
{
    // A phone is shown as its own text, decoded from Windows-1251; since digits have the same
    // codes there, one decoding serves both sides. Other settings get their words from
    // russianValue().
    if (difference.setting == Setting::Phone) {
        // The window's numbers are Windows-1251 bytes as typed; a file's are digits.
        const std::string& phone = inWindow ? difference.firstPhone : difference.secondPhone;
        return phone.empty() ? QString::fromUtf8(kEmptyPhone) : fromCp1251(toByteArray(phone));
    }
    return QString::fromStdString(russianValue(difference, inWindow));
}

QTableWidget* makeTable(const QList<ComparisonRow>& rows, QWidget* parent)
{
    QStringList header;
    for (const char* column : kColumns)
        header << QString::fromUtf8(column);
    QList<QStringList> cells;
    for (const ComparisonRow& row : rows)
        cells << QStringList{row.setting, row.inWindow, row.inFile};
    return resultTable(header, QString::fromUtf8(kTableName), cells, parent);
}

} // namespace

SettingsComparisonView settingsComparison(const QString& file, const Configuration& inWindow,
                                          const Configuration& inFile, const SiteTexts* texts)
{
    SettingsComparisonView view{file, fingerprint(inWindow), fingerprint(inFile), {}};
    for (const SettingDifference& difference : compareSettings(inWindow, inFile))
        view.rows << ComparisonRow{QString::fromStdString(labelledSettingName(difference, texts)),
                                   valueText(difference, true), valueText(difference, false)};
    return view;
}

ComparisonDialog::ComparisonDialog(const SettingsComparisonView& comparison, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromUtf8(kComparisonTitle));
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(resultLine(QStringLiteral("Файл: ") + comparison.file, this));
    const QString windowMark =
        comparison.windowFingerprint.isEmpty() ? QString::fromUtf8(kNoFingerprint) : comparison.windowFingerprint;
    layout->addWidget(resultLine(
        QStringLiteral("Отпечаток настроек: в окне %1, в файле %2").arg(windowMark, comparison.fileFingerprint), this));
    if (comparison.rows.isEmpty()) {
        sameText_ = new QLabel(QString::fromUtf8(kSame), this);
        QFont bold = sameText_->font();
        bold.setBold(true);
        sameText_->setFont(bold);
        layout->addSpacing(6);
        layout->addWidget(sameText_);
        layout->addSpacing(6);
    } else {
        table_ = makeTable(comparison.rows, this);
        layout->addWidget(table_);
    }
    layout->addWidget(resultLine(QString::fromUtf8(kSettingsOnly), this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Enter closes it; Tab reaches the table.
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setDefault(true);
    close->setFocus();
}

} // namespace velmora
