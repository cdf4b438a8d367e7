#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include "settings/configuration.h"
#include "sites/site_record.h"

class QLabel;
class QTableWidget;

namespace velmora {

// One differing setting as the comparison shows it, in Russian words.
struct ComparisonRow {
    QString setting; // "Канал 5: нормальное состояние контакта", "Канал 5 (Протечка, ванная): назначение"
    QString inWindow;
    QString inFile;

    bool operator==(const ComparisonRow&) const = default;
};

// What the comparison of the window's settings with a file's shows.
struct SettingsComparisonView {
    QString file;              // with its full folder
    QString windowFingerprint; // "3A5F09C2"; empty while a number in the window is not valid
    QString fileFingerprint;
    QList<ComparisonRow> rows; // empty: the settings are the same
};

// The window's settings (`inWindow`) against those read from `file`; with
// the site's `texts`, each channel and number named with its label as well:
// "Номер 3 (Петров — муж)".
SettingsComparisonView settingsComparison(const QString& file, const Configuration& inWindow,
                                          const Configuration& inFile, const SiteTexts* texts = nullptr);

// A small read-only dialog: the file, the two fingerprints, and a table of
// the differing settings (setting, in the window, in the file), or
// «Настройки EEPROM совпадают» when there are none; and that the program is
// not compared here.
class ComparisonDialog : public QDialog {
    Q_OBJECT
public:
    explicit ComparisonDialog(const SettingsComparisonView& comparison, QWidget* parent = nullptr);

    // None when the settings are the same.
    QTableWidget* table() const { return table_; }
    // «Настройки EEPROM совпадают», or none when there are differences.
    QLabel* sameText() const { return sameText_; }

private:
    QTableWidget* table_ = nullptr;
    QLabel* sameText_ = nullptr;
};

} // namespace velmora
