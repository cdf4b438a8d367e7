/*
 * Builds the text of a file error for a message box: three lines with the path, the Russian
 * sentence that kActionTexts gives for the action, and the reason.
 */
#include "app/file_error_text.h"

#include <QFile>
#include <QStringList>

namespace velmora {

namespace {

struct ActionText {
    const char* action;
    const char* text;
};

// The keys have to equal the words put into FileError::action, letter for letter.
constexpr ActionText kActionTexts[] = {
    {"cannot open", "Файл не удалось открыть."},
    {"cannot read", "Файл не удалось прочитать как HEX-файл."},
    {"no settings in", "В области EEPROM файла нет допустимых настроек."},
    {"cannot create", "Не удалось создать файл."},
    {"cannot write", "Не удалось записать файл."},
    {"cannot replace", "Не удалось заменить файл."},
    {"cannot verify", "Записанный файл при проверке не совпал с задуманным."},
    {"not written", "Файл не записан."},
};

} // namespace

QString fileErrorText(const FileError& error)
{
    // Starts as the action's own words, so an action missing from the table is still shown, only
    // untranslated.
    QString what = QString::fromStdString(error.action);
    for (const ActionText& entry : kActionTexts)
        if (error.action == entry.action)
            what = QString::fromUtf8(entry.text);
    return QStringList{QStringLiteral("Файл: ") + QFile::decodeName(error.path.c_str()), what,
                       QStringLiteral("Причина: ") + QString::fromLocal8Bit(error.reason.c_str())}
        .join(QLatin1Char('\n'));
}

} // namespace velmora
