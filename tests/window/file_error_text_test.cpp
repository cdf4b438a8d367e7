// The Russian words of file problems, and Qt's own dialogs in Russian.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <fstream>
#include <string>

#include "files/firmware_patch.h"
#include "files/hex_file.h"
#include "hex/eeprom_output.h"
#include "hex/hex_writer.h"
#include "settings/eeprom_layout.h"
#include "tests/window/shown_path.h"
#include "window/file_error_text.h"
#include "window/file_problem_text.h"
#include "window/qt_russian.h"

using namespace velmora;

namespace {

// The system's own words for `error` as the window gets them: from the C
// library, in the language of the locale Qt took from the environment
// (LANG), in UTF-8 like every text of the engine.
QString systemWords(int error)
{
    return QString::fromUtf8(std::strerror(error));
}

#ifdef __GLIBC__
// Sets the C library's locale for the messages (and their characters) while
// it lives; `isSet` says whether the system has that locale.
class MessagesLocale {
public:
    explicit MessagesLocale(const char* name)
        : ctype_(std::setlocale(LC_CTYPE, nullptr)), messages_(std::setlocale(LC_MESSAGES, nullptr))
    {
        isSet = std::setlocale(LC_CTYPE, name) && std::setlocale(LC_MESSAGES, name);
    }
    ~MessagesLocale()
    {
        std::setlocale(LC_CTYPE, ctype_.c_str());
        std::setlocale(LC_MESSAGES, messages_.c_str());
    }
    MessagesLocale(const MessagesLocale&) = delete;
    MessagesLocale& operator=(const MessagesLocale&) = delete;

    bool isSet = false;

private:
    std::string ctype_;
    std::string messages_;
};
#endif

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
#endif
// Whether `problem` is one of the kinds, listed by a switch without a
// default: a kind added to the engine and not listed here fails to compile,
// and once listed, everyKindHasRussianWords checks it, wherever it was added.
constexpr bool isKind(Problem problem)
{
    switch (problem) {
    case Problem::Unspecified:
    case Problem::OpenStream:
    case Problem::ForeignLink:
    case Problem::DanglingLink:
    case Problem::LinkLoop:
    case Problem::ReadOnlyFile:
    case Problem::HardLinks:
    case Problem::FolderNotWritable:
    case Problem::OwnerNotKept:
    case Problem::AttributesNotKept:
    case Problem::ModeNotKept:
    case Problem::TargetChanged:
    case Problem::CreatedMeanwhile:
    case Problem::PathTooLong:
    case Problem::NameNotUtf8:
    case Problem::HoldsFirmware:
    case Problem::DamagedHexText:
    case Problem::IsFolder:
    case Problem::NotRegularFile:
    case Problem::FileTooLarge:
    case Problem::EmptyFile:
    case Problem::Utf16Text:
    case Problem::NoRecords:
    case Problem::MissingEndRecord:
    case Problem::LineTooLong:
    case Problem::CrOnlyLineEnds:
    case Problem::BinaryData:
    case Problem::RecordNotInColumnOne:
    case Problem::TextBeforeRecord:
    case Problem::RecordWithoutColon:
    case Problem::NotHexDigit:
    case Problem::OddDigitCount:
    case Problem::RecordTooShort:
    case Problem::BadRecordLength:
    case Problem::ChecksumMismatch:
    case Problem::EndRecordWithData:
    case Problem::BadAddressRecord:
    case Problem::BadStartRecord:
    case Problem::UnknownRecordType:
    case Problem::DataPastSegmentEnd:
    case Problem::DataPastAddressSpace:
    case Problem::ConflictingByte:
    case Problem::NotARecord:
    case Problem::TextAfterEnd:
    case Problem::EndMarkBeforeEnd:
    case Problem::NoEepromData:
    case Problem::BlankEeprom:
    case Problem::MissingEepromByte:
    case Problem::MissingHighByte:
    case Problem::HighByteNotZero:
    case Problem::TooManyRecipients:
    case Problem::NotDigitCode:
    case Problem::NoProgramMemory:
    case Problem::EepromReadBack:
    case Problem::NoConfigurationWord:
    case Problem::PhoneNotWritable:
    case Problem::SettingsDoNotFill:
    case Problem::WrittenNotReadable:
    case Problem::WrittenDoesNotReadBack:
    case Problem::WrittenDiffers:
        return true;
    }
    return false;
}
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

// The kinds follow each other from Unspecified (0): the first number that is
// no kind is their count.
constexpr int countKinds()
{
    int count = 0;
    while (isKind(static_cast<Problem>(count)))
        ++count;
    return count;
}
constexpr int kKinds = countKinds();
static_assert(kKinds > static_cast<int>(Problem::WrittenDiffers), "every kind is counted");

} // namespace

class FileErrorTextTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(installQtRussian(*qApp)); }

    void qtDialogsSpeakRussian()
    {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));

        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        QCOMPARE(dialog.labelText(QFileDialog::FileName), QStringLiteral("&Имя файла:"));
        QCOMPARE(dialog.labelText(QFileDialog::Accept), QStringLiteral("&Сохранить"));
        QCOMPARE(QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QStringLiteral("a.txt")),
                 QStringLiteral("a.txt уже существует.\nЗаменить его?"));
    }

    void systemErrors_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("step");

        const int open = static_cast<int>(FileAction::Open);
        const int create = static_cast<int>(FileAction::Create);
        const int replace = static_cast<int>(FileAction::Replace);
        // clang-format off
        QTest::newRow("missing file") << open << ENOENT << "такого файла или папки нет" << "Проверьте, не переименован ли файл и подключён ли диск, и выберите файл заново.";
        QTest::newRow("missing folder") << create << ENOENT << "такого файла или папки нет" << "Выберите существующую папку.";
        QTest::newRow("no right to read") << open << EACCES << "нет прав доступа" << "Выберите файл, который можно прочитать, или попросите права на его чтение.";
        QTest::newRow("no right to write") << create << EACCES << "нет прав доступа" << "Выберите другую папку или попросите права на запись в неё.";
        QTest::newRow("read-only disk") << create << EROFS << "диск доступен только для чтения" << "Выберите другую папку на диске, доступном для записи.";
        QTest::newRow("disk full") << replace << ENOSPC << "на диске не осталось места" << "Освободите место на диске или выберите другую папку.";
        QTest::newRow("a folder") << open << EISDIR << "это папка, а не файл" << "Выберите файл, а не папку.";
        QTest::newRow("busy") << replace << ETXTBSY << "файл занят другой программой" << "Закройте программу, которая использует файл, и повторите.";
        QTest::newRow("unknown: the system's words") << open << EDOM << systemWords(EDOM) << "";
        // clang-format on
    }

    void systemErrors()
    {
        QFETCH(int, action);
        QFETCH(int, error);
        QFETCH(QString, reason);
        QFETCH(QString, step);
        const FileError problem = systemFileError(static_cast<FileAction>(action), "/tmp/x.hex", error);
        QCOMPARE(reasonText(problem), reason);
        QCOMPARE(nextStepText(problem, SourceFile::Settings), step);
        const QString text = fileErrorText(problem);
        QVERIFY2(text.contains(QStringLiteral("Причина: ") + reason), qPrintable(text));
        QCOMPARE(text.endsWith(step), true);
    }

    // An errno the Russian table lacks is said in the system's own words, in
    // the language of the messages: English in the C locale, Russian in a
    // Russian one, whole and readable.
    void unknownSystemErrorsInTheLanguageOfTheMessages_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("reason");
#ifdef __GLIBC__
        QTest::newRow("C") << QByteArray("C") << QStringLiteral("Numerical argument out of domain");
        QTest::newRow("ru_RU.UTF-8") << QByteArray("ru_RU.UTF-8")
                                     << QStringLiteral("Числовой аргумент вне области определения");
#else
        QTest::newRow("the system's words") << QByteArray() << QString();
#endif
    }

    void unknownSystemErrorsInTheLanguageOfTheMessages()
    {
        QFETCH(QByteArray, locale);
        QFETCH(QString, reason);
#ifdef __GLIBC__
        const MessagesLocale messages(locale.constData());
        if (!messages.isSet)
            QSKIP("this system has no such locale");
        if (systemWords(EDOM) != reason)
            QSKIP(qPrintable(
                QStringLiteral("the C library has no such translation: it says \"%1\"").arg(systemWords(EDOM))));
#else
        (void)locale;
        reason = systemWords(EDOM); // another C library, in its own words
#endif
        const FileError problem = systemFileError(FileAction::Open, "/tmp/x.hex", EDOM);
        QCOMPARE(reasonText(problem), reason);
        QVERIFY2(fileErrorText(problem).endsWith(QStringLiteral("\nПричина: ") + reason),
                 qPrintable(fileErrorText(problem)));
    }

    // A Windows error the Russian table lacks is said in the system's own
    // words (the user's language there); elsewhere, and for an errno the
    // table knows, nothing changes.
    void windowsCodesInTheSystemsWords()
    {
        const QString english = QStringLiteral("the engine's English words");
        FileError busy{FileAction::Replace, "C:/site/out.txt", Problem::Unspecified, 0, english.toStdString()};
        busy.nativeError = 32; // ERROR_SHARING_VIOLATION, no errno of its own
        const QString reason = reasonText(busy);
#ifdef _WIN32
        QVERIFY2(!reason.isEmpty() && reason != english, qPrintable(reason));
        QVERIFY2(!reason.contains(QLatin1Char('\r')) && !reason.contains(QLatin1Char('\n')), qPrintable(reason));
        QVERIFY2(!reason.endsWith(QLatin1Char('.')), qPrintable(reason));
#else
        QCOMPARE(reason, english);
#endif
        FileError missing = systemFileError(FileAction::Open, "C:/site/in.hex", ENOENT);
        missing.nativeError = 2; // ERROR_FILE_NOT_FOUND
        QCOMPARE(reasonText(missing), QStringLiteral("такого файла или папки нет"));
    }

    // A problem of the file's text is said with its line; the next step
    // depends on the file that was being read.
    void fileProblemsKeepTheirReasonAndSayWhatToDo()
    {
        const FileError broken{
            FileAction::Read, "/tmp/fw.hex", Problem::ChecksumMismatch, 0, {}, 5, {.given = 0xE8, .expected = 0xE7}};
        QCOMPARE(reasonText(broken), QStringLiteral("строка 5: контрольная сумма E8h, а должна быть E7h"));
        QCOMPARE(nextStepText(broken, SourceFile::Firmware),
                 QStringLiteral("Возьмите исходный файл прошивки заново, в том виде, в каком он был получен."));
        QVERIFY(nextStepText(broken, SourceFile::Settings).startsWith(QStringLiteral("Выберите другой файл")));
        QCOMPARE(fileErrorText(broken, SourceFile::Firmware),
                 QStringLiteral("Файл: ") + asShown("/tmp/fw.hex") +
                     QStringLiteral("\nФайл не удалось прочитать как HEX-файл.\n"
                                    "Причина: строка 5: контрольная сумма E8h, а должна быть E7h\n"
                                    "Возьмите исходный файл прошивки заново, в том виде, в каком он был получен."));

        // Without a kind there are only the system's words, or none.
        const FileError unknown = systemFileError(FileAction::Read, "/tmp/fw.hex", 0);
        QCOMPARE(reasonText(unknown), QStringLiteral("неизвестная ошибка"));
    }

    // A file's own problem is said in Russian from its kind, its numbers and
    // the other file it names; the system's reason, where there is one, follows.
    void writerProblemsInRussian()
    {
        FileError link{FileAction::Write, "/tmp/shared/out.txt", Problem::ForeignLink};
        link.otherPath = "/tmp/shared/out.txt";
        QCOMPARE(reasonText(link), QStringLiteral("символическая ссылка «") + asShown("/tmp/shared/out.txt") +
                                       QStringLiteral("» принадлежит другому "
                                                      "пользователю и лежит в общей папке; по чужим ссылкам программа "
                                                      "не пишет"));
        QCOMPARE(nextStepText(link, SourceFile::Settings),
                 QStringLiteral("Выберите сам файл или другое имя файла, а не ссылку."));

        FileError folder{FileAction::Replace, "/srv/locked/old.txt", Problem::FolderNotWritable, EACCES, "English"};
        folder.otherPath = "/srv/locked";
        QCOMPARE(reasonText(folder), QStringLiteral("в папке «") + asShown("/srv/locked") +
                                         QStringLiteral("» нельзя создать файл: нет прав доступа"));
        QCOMPARE(nextStepText(folder, SourceFile::Settings),
                 QStringLiteral("Выберите другую папку или попросите права на запись в неё."));

        // The system's "File exists" and "File name too long" would only repeat these.
        const FileError taken = createdMeanwhileRefusal(systemFileError(FileAction::Create, "/tmp/new.hex", EEXIST));
        QCOMPARE(reasonText(taken),
                 QStringLiteral("пока шла запись, другая программа создала файл с этим именем; ничего не записано"));
        QCOMPARE(nextStepText(taken, SourceFile::Settings),
                 QStringLiteral("Выберите другое имя файла или повторите запись, если тот файл не нужен."));
        const std::string longName = "/tmp/" + std::string(300, 'n') + ".hex";
        QCOMPARE(reasonText(systemFileError(FileAction::Open, longName, ENAMETOOLONG)),
                 QStringLiteral("путь к файлу слишком длинный для системы: одно из имён в нём длиннее 255 байт "
                                "(длина в байтах: 304)"));
        const std::string longPath = "/tmp" + std::string(20, '/') + "x";
        QCOMPARE(reasonText(systemFileError(FileAction::Create, longPath, ENAMETOOLONG)),
                 QStringLiteral("путь к файлу слишком длинный для системы (длина в байтах: 25)"));

        const FileError mode{
            FileAction::Replace, "/tmp/x.hex", Problem::ModeNotKept, 0, "English", 0, {.mode = 02755, .newMode = 0755}};
        QCOMPARE(reasonText(mode), QStringLiteral("у нового файла не могут быть прежние права доступа 2755, он "
                                                  "получил бы 0755"));
    }

    // Files the engine refuses, read for real: the window's Russian reason is
    // made from the kind and numbers the engine reports, never from its English.
    void readingProblemsInRussian_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");

        // The settings bytes, each in the low byte of its EEPROM word, with
        // an alarm recipient count of 255.
        HexContents settings;
        for (int offset = 0; offset < eeprom::kSettingsBytes; ++offset) {
            const bool phone = offset >= eeprom::offsetOf(Setting::Phone);
            settings.image[0x4200 + 2 * offset] = phone ? '7' : 1;
            settings.image[0x4200 + 2 * offset + 1] = 0;
        }
        const int count = eeprom::offsetOf(Setting::AlarmRecipients);
        settings.image[0x4200 + 2 * count] = 0xFF;
        HexContents erased = settings;
        for (int offset = 0; offset < eeprom::kSettingsBytes; ++offset)
            erased.image[0x4200 + 2 * offset] = 0xFF;

        // clang-format off
        QTest::newRow("checksum") << QByteArray(":020000000528D0\n:00000001FF\n") << "строка 1: контрольная сумма D0h, а должна быть D1h";
        QTest::newRow("zero-width space before the record") << QByteArray("\xE2\x80\x8B:020000000528D1\n:00000001FF\n") << "строка 1: перед знаком «:» записи (столбец 4) стоят посторонние символы (коды E2h 80h 8Bh); запись должна начинаться со знака «:» в первом столбце";
        QTest::newRow("record without its colon") << QByteArray("x\n020000000528D1\n:00000001FF\n") << "строка 2: запись без знака «:» (в строке одни шестнадцатеричные цифры); запись должна начинаться со знака «:» в первом столбце";
        QTest::newRow("CR-only line ends") << QByteArray(":020000000528D1\r:00000001FF\r") << "строка 1: строки разделены одним символом CR, как на старых компьютерах Mac; нужны окончания строк CR LF или LF";
        QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFE:\0" "0\0" "0\0\r\0\n\0", 12) << "строка 1: это текст в кодировке UTF-16 (файл начинается с байтов FFh FEh, метки порядка байтов UTF-16), а HEX-файл — текст в кодировке ASCII";
        QTest::newRow("UTF-16 without a mark") << QByteArray(":\0" "0\0" "0\0\n\0", 8) << "строка 1: это текст в кодировке UTF-16 (каждый второй байт — 00h), а HEX-файл — текст в кодировке ASCII";
        QTest::newRow("cut short") << QByteArray(":020000000528D1\n") << "после строки 1 нет завершающей записи (:00000001FF); возможно, файл обрезан";
        QTest::newRow("no EEPROM data") << QByteArray(":020000000528D1\n:00000001FF\n") << "в файле нет данных EEPROM (ничего по адресам 4200h–42F9h)";
        QTest::newRow("erased chip") << QByteArray::fromStdString(writeIntelHex(erased)) << "область EEPROM пуста (все байты FFh): микросхема стёрта или её EEPROM не записывалась";
        QTest::newRow("recipient count") << QByteArray::fromStdString(writeIntelHex(settings)) << QStringLiteral("байт EEPROM %1 (число получателей СМС о сработке каналов): FFh — это 255, больше 10 номеров").arg(count);
        // clang-format on
    }

    void readingProblemsInRussian()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        const std::string path = QDir(folder.path()).filePath("site.hex").toStdString();
        std::ofstream(path, std::ios::binary) << contents.toStdString();

        const SettingsFileReading reading = readSettingsFile(path);
        QVERIFY(reading.error.has_value());
        QCOMPARE(reasonText(*reading.error), reason);
    }

    // A settings file chosen as the firmware: the reason names it and says
    // what it looks like; the next step says which file to take.
    void settingsFileAsFirmwareIsNamed()
    {
        QTemporaryDir folder;
        const std::string settings = QDir(folder.path()).filePath("site.txt").toStdString();
        std::ofstream(settings, std::ios::binary) << update(Configuration{}).lines.fileBytes();
        const std::string output = QDir(folder.path()).filePath("out.hex").toStdString();

        const FirmwarePatchResult result = patchFirmwareFile(settings, output, Configuration{});
        QVERIFY(result.error.has_value());
        QCOMPARE(reasonText(*result.error),
                 QStringLiteral("в файле «%1» нет программы (ничего по адресам 0000h–3FFFh): похоже, это файл "
                                "настроек или содержимое EEPROM, считанное программатором, а не файл прошивки")
                     .arg(QDir::toNativeSeparators(QString::fromStdString(settings))));
        QCOMPARE(nextStepText(*result.error, SourceFile::Firmware),
                 QStringLiteral("Выберите исходный файл прошивки, полученный от производителя, а не файл настроек."));
        QVERIFY(!QFile::exists(QString::fromStdString(output)));
    }

    // A kind added to the engine without Russian words would show English.
    void everyKindHasRussianWords()
    {
        for (int kind = static_cast<int>(Problem::Unspecified) + 1; kind < kKinds; ++kind) {
            const auto problem = static_cast<Problem>(kind);
            if (problem == Problem::NoConfigurationWord) // a warning, worded where it is shown
                continue;
            const FileError error{FileAction::Read,
                                  "/tmp/x.hex",
                                  problem,
                                  0,
                                  "English",
                                  3,
                                  {.offset = 1, .address = 2, .byte = 3, .count = 1},
                                  "/tmp/link"};
            const QString text = problemText(error);
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(kind)));
            QVERIFY2(!text.contains(QStringLiteral("English")), qPrintable(text));
        }
    }

    void relativePathsAreShownWithTheirFolder()
    {
        for (const char* relative : {"site2.txt", "./site2.txt"}) {
            const QString text = fileErrorText(systemFileError(FileAction::Open, relative, ENOENT));
            QVERIFY2(text.startsWith(QStringLiteral("Файл: ") +
                                     QDir::toNativeSeparators(QDir::current().absoluteFilePath("site2.txt")) + '\n'),
                     qPrintable(text));
            QVERIFY(!text.contains(QStringLiteral("./")));
        }
    }
};

QTEST_MAIN(FileErrorTextTest)
#include "file_error_text_test.moc"
