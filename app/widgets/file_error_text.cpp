/*
 * Words a file error for a message box as three lines: the path, a Russian sentence for the
 * action, and the reason. Path and reason arrive as bytes, so the first is decoded as a file name
 * and the second as local 8-bit text.
 */
#include "app/widgets/file_error_text.h"

#include <QFile>
#include <QStringList>

namespace velmora {

namespace {

// One Russian line for each kind of file problem.
QString actionText(FileAction action)
{
    switch (action) {
    case FileAction::Open:
        return QStringLiteral("Файл не удалось открыть.");
    case FileAction::Read:
        return QStringLiteral("Файл не удалось прочитать как HEX-файл.");
    case FileAction::NoSettings:
        return QStringLiteral("В области EEPROM файла нет допустимых настроек.");
    case FileAction::Create:
        return QStringLiteral("Не удалось создать файл.");
    case FileAction::Write:
        return QStringLiteral("Не удалось записать файл.");
    case FileAction::Replace:
        return QStringLiteral("Не удалось заменить файл.");
    case FileAction::Verify:
        return QStringLiteral("Записанный файл при проверке не совпал с задуманным.");
    case FileAction::NotWritten:
        return QStringLiteral("Файл не записан.");
    }
    // Reached only by a value outside the cases above; without a default, a compiler can warn when
    // an enumerator has no case. The size is passed along, so the text need not end in a NUL.
    return QString::fromUtf8(fileActionText(action).data(), static_cast<qsizetype>(fileActionText(action).size()));
}

} // namespace

QString fileErrorText(const FileError& error)
{
    return QStringList{QStringLiteral("Файл: ") + QFile::decodeName(error.path.c_str()), actionText(error.action),
                       QStringLiteral("Причина: ") + QString::fromLocal8Bit(error.reason.c_str())}
        .join(QLatin1Char('\n'));
}

} // namespace velmora
