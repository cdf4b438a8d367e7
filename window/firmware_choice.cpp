#include "window/firmware_choice.h"

#include <QStringList>

#include <filesystem>
#include <optional>
#include <system_error>

#include "files/firmware_patch.h"
#include "window/file_error_text.h"
#include "window/local_path.h"
#include "window/user_dialogs.h"

namespace velmora {

namespace {

const char* const kSourceTitle = "Выберите файл прошивки";

// A chosen firmware that no copy can be made from: which, why, what to do.
QString unusableSourceText(const FileError& error)
{
    QStringList text{QStringLiteral("Этот файл не подходит в качестве исходной прошивки:"), fullPath(error.path),
                     QString(), QStringLiteral("Причина: ") + reasonText(error) + QLatin1Char('.')};
    if (const QString step = nextStepText(error, SourceFile::Firmware); !step.isEmpty())
        text << step;
    text << QString() << QStringLiteral("Копия прошивки не записана.");
    return text.join(QLatin1Char('\n'));
}

// Whether two paths name one file (the same name, a link, another hard link).
bool sameFile(const QString& a, const QString& b)
{
    const auto fileSystemPath = [](const QString& path) {
#ifdef _WIN32
        return std::filesystem::path(path.toStdWString());
#else
        return std::filesystem::path(enginePath(path));
#endif
    };
    std::error_code error;
    return std::filesystem::equivalent(fileSystemPath(a), fileSystemPath(b), error) ||
           absolutePath(a) == absolutePath(b);
}

} // namespace

QString askFirmwareSource(UserDialogs& dialogs, QWidget* parent, const QString& title, const QString& folder,
                          const QString& dialogTitle)
{
    QString startFolder = folder;
    for (;;) {
        const QString chosen = dialogs.askOpenHexFileName(
            parent, dialogTitle.isEmpty() ? QString::fromUtf8(kSourceTitle) : dialogTitle, startFolder);
        if (chosen.isEmpty())
            return QString();
        const QString path = absolutePath(chosen);
        const std::optional<FileError> refusal = checkFirmwareFile(enginePath(path));
        if (!refusal)
            return path;
        dialogs.showWarning(parent, title, unusableSourceText(*refusal));
        startFolder = folderOf(path); // asked again where the wrong file was
    }
}

bool mayWriteCopyTo(UserDialogs& dialogs, QWidget* parent, const QString& title, const QString& firmware,
                    const QString& output)
{
    if (!sameFile(firmware, output))
        return true;
    const QStringList text{QStringLiteral("Выбран тот же файл, что и исходная прошивка:"),
                           fullPath(output),
                           QString(),
                           QStringLiteral("Полученная от производителя прошивка будет заменена "
                                          "копией с настройками, и её исходного файла не останется."),
                           QString(),
                           QStringLiteral("Заменить исходный файл прошивки?")};
    return dialogs.askToReplace(parent, title, text.join(QLatin1Char('\n')));
}

bool isTargetProblem(const FileError& error)
{
    switch (error.action) {
    case FileAction::Create:
    case FileAction::Write:
    case FileAction::Replace:
    case FileAction::Verify:
        return true;
    case FileAction::NotWritten:
        // Refused before writing: the file there (a link, a read-only file,
        // a stream), unless it is the delivered file or the settings.
        switch (error.problem) {
        case Problem::NoProgramMemory:
        case Problem::EepromReadBack:
        case Problem::PhoneNotWritable:
        case Problem::SettingsDoNotFill:
            return false;
        default:
            return true;
        }
    case FileAction::Open:
    case FileAction::Read:
    case FileAction::NoSettings:
        break;
    }
    return false;
}

} // namespace velmora
