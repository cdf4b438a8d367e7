#include "window/file_error_text.h"

#include "window/local_path.h"

#include <QStringList>

#include <cerrno>

#ifdef _WIN32
#include "files/windows_system.h"
#endif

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
    return QString();
}

// Chooses the column of the error table. NoSettings counts as reading because it is about what the
// file holds; the other actions, Verify among them, get the writing step.
bool isReading(FileAction action)
{
    return action == FileAction::Open || action == FileAction::Read || action == FileAction::NoSettings;
}

// The system errors a file dialog's choice can run into: the reason, and the
// next step when reading a file and when writing one (nullptr: none).
struct SystemErrorWords {
    int error;
    // A fragment without a capital or full stop, because it follows "Причина: " or a colon. The
    // steps are whole sentences, since each stands on a line of its own.
    const char* reason;
    const char* readingStep;
    const char* writingStep;
};

// Steps used in more than one cell of the table. They are UTF-8 bytes and have to be decoded with
// fromUtf8.
const char* const kCloseOtherProgram = "Закройте программу, которая использует файл, и повторите.";
const char* const kCloseManyPrograms = "Закройте лишние программы и повторите.";
const char* const kAskForReading = "Выберите файл, который можно прочитать, или попросите права на его чтение.";
const char* const kOtherFolderOrRights = "Выберите другую папку или попросите права на запись в неё.";
const char* const kFreeSpace = "Освободите место на диске или выберите другую папку.";
const char* const kShorterPath = "Выберите более короткое имя файла или папку ближе к корню диска.";
const char* const kCheckPath = "Проверьте путь к файлу и выберите его заново.";

// Searched from the top, so a second row for the same errno would never be reached; otherwise the
// order of rows does not matter.
constexpr SystemErrorWords kSystemErrors[] = {
    {ENOENT, "такого файла или папки нет",
     "Проверьте, не переименован ли файл и подключён ли диск, и выберите файл заново.", "Выберите существующую папку."},
    {EACCES, "нет прав доступа", kAskForReading, kOtherFolderOrRights},
    {EPERM, "операция не разрешена", kAskForReading, kOtherFolderOrRights},
    {EROFS, "диск доступен только для чтения", nullptr, "Выберите другую папку на диске, доступном для записи."},
    {ENOSPC, "на диске не осталось места", nullptr, kFreeSpace},
#ifdef EDQUOT // Windows' C runtime has no errno for a quota
    {EDQUOT, "превышена дисковая квота", nullptr, kFreeSpace},
#endif
    {EFBIG, "файл слишком велик", "Выберите HEX-файл прошивки или настроек.", "Выберите папку на другом диске."},
    {EISDIR, "это папка, а не файл", "Выберите файл, а не папку.", "Укажите имя файла, а не папки."},
    {ENOTDIR, "часть пути не является папкой", kCheckPath, kCheckPath},
    {EEXIST, "файл уже существует", nullptr, "Повторите запись."},
    {EIO, "ошибка ввода-вывода", "Проверьте диск или флешку и повторите.",
     "Проверьте диск или флешку и повторите или выберите другую папку."},
    {EMLINK, "слишком много ссылок", nullptr, "Выберите другую папку."},
    {ELOOP, "слишком много уровней символических ссылок", "Выберите сам файл, а не ссылку на него.",
     "Выберите другую папку."},
    {ENAMETOOLONG, "слишком длинное имя файла", kShorterPath, kShorterPath},
    {EINVAL, "недопустимое имя или значение", nullptr, "Выберите другое имя файла."},
    {EBUSY, "устройство или файл заняты", kCloseOtherProgram, kCloseOtherProgram},
    {ETXTBSY, "файл занят другой программой", kCloseOtherProgram, kCloseOtherProgram},
    {EMFILE, "программа открыла слишком много файлов", kCloseManyPrograms, kCloseManyPrograms},
    {ENFILE, "в системе открыто слишком много файлов", kCloseManyPrograms, kCloseManyPrograms},
    {ENOMEM, "не хватает памяти", kCloseManyPrograms, kCloseManyPrograms},
};

// The pointer leads into the constant table, so it stays valid and must not be freed. An errno of
// 0 has no row and gives nullptr, like an unknown error.
const SystemErrorWords* systemErrorWords(int error)
{
    for (const SystemErrorWords& words : kSystemErrors)
        if (words.error == error)
            return &words;
    return nullptr;
}

// The system's words as the engine keeps them: UTF-8.
QString fromEngine(const std::string& text)
{
    return QString::fromStdString(text);
}

// The system's own words for a Windows error code, in the user's language;
// empty where it has none, and on other systems.
QString windowsErrorText(unsigned long code)
{
#ifdef _WIN32
    return QString::fromStdString(windowsErrorTextInUserLanguage(code));
#else
    (void)code;
    return QString();
#endif
}

// A problem the system reported: Russian where the table has the words;
// otherwise, for a Windows error, the system's own words; else the system's
// words as the C library gave them. Empty when the system was not asked.
QString systemReasonText(const FileError& error)
{
    if (error.systemError == 0 && error.nativeError == 0)
        return QString();
    if (systemErrorWords(error.systemError) == nullptr && error.nativeError != 0)
        if (QString text = windowsErrorText(error.nativeError); !text.isEmpty())
            return text;
    return systemErrorText(error.systemError, fromEngine(error.systemText));
}

// The next step for a problem the system did not report.
QString fileProblemStep(const FileError& error, SourceFile source)
{
    switch (error.action) {
    case FileAction::Read:
    case FileAction::NoSettings:
        return source == SourceFile::Firmware
                   ? QStringLiteral("Возьмите исходный файл прошивки заново, в том виде, в каком он был получен.")
                   : QStringLiteral(
                         "Выберите другой файл: сохранённый этой программой, файл прошивки "
                         "с настройками или HEX-файл, считанный программатором.");
    case FileAction::Write:
        return QStringLiteral("Выберите другое имя файла.");
    case FileAction::Replace:
        return QStringLiteral("Выберите другую папку.");
    case FileAction::Verify:
        return QStringLiteral("Повторите запись; если ошибка повторится, выберите другую папку или диск.");
    // No advice fits these without a system error, so the message ends after the reason.
    case FileAction::Open:
    case FileAction::Create:
    case FileAction::NotWritten:
        break;
    }
    return QString();
}

} // namespace

QString systemErrorText(int error, const QString& english)
{
    const SystemErrorWords* words = systemErrorWords(error);
    return words ? QString::fromUtf8(words->reason) : english;
}

QString reasonText(const FileError& error)
{
    const QString problem = problemText(error);
    // These kinds already say what the system's refusal meant.
    const bool saysSystemReason = error.problem == Problem::PathTooLong || error.problem == Problem::CreatedMeanwhile;
    const QString system = saysSystemReason ? QString() : systemReasonText(error);
    if (!problem.isEmpty())
        return system.isEmpty() ? problem : problem + QStringLiteral(": ") + system;
    if (!system.isEmpty())
        return system;
    return !error.systemText.empty() ? fromEngine(error.systemText) : QStringLiteral("неизвестная ошибка");
}

QString nextStepText(const FileError& error, SourceFile source)
{
    // The kind's own step wins even over a known system error: ReadOnlyFile with EACCES advises
    // lifting the write protection, not choosing another folder.
    if (const QString step = problemStep(error.problem, source); !step.isEmpty())
        return step;
    // Only errno is tested, so a problem that carries just a nativeError also gets its step from
    // the action.
    if (error.systemError == 0)
        return fileProblemStep(error, source);
    const SystemErrorWords* words = systemErrorWords(error.systemError);
    // nullptr means no step, either because the errno has no row or because its cell is empty:
    // ENOSPC gives advice under Write but none under Open.
    const char* step = !words ? nullptr : isReading(error.action) ? words->readingStep : words->writingStep;
    return step ? QString::fromUtf8(step) : QString();
}

QString fileErrorText(const FileError& error, SourceFile source)
{
    QStringList lines{QStringLiteral("Файл: ") + fullPath(error.path), actionText(error.action),
                      QStringLiteral("Причина: ") + reasonText(error)};
    const QString step = nextStepText(error, source);
    // Without this test an empty step would leave a blank line at the end of the message.
    if (!step.isEmpty())
        lines << step;
    return lines.join(QLatin1Char('\n'));
}

} // namespace velmora
