// The Russian words of a refused site record or template, of a site not
// written, and the installer's words for a place in a record.
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <string>

#include "sites/site_json.h"
#include "tests/window/shown_path.h"
#include "window/record_place_text.h"
#include "window/record_problem_text.h"

using namespace velmora;

namespace {

const std::string kRecord = "/home/montazh/Объекты/Дача/velmora-site.json";

const QString kEditStep =
    QStringLiteral("Файл не изменён. Исправьте его в текстовом редакторе или восстановите из резервной копии.");

RecordError refused(RecordProblem problem, std::string place = {})
{
    RecordError error;
    error.problem = problem;
    error.place = std::move(place);
    return error;
}

RecordError outOfRange(std::string place, std::int64_t number, std::int64_t low, std::int64_t high)
{
    RecordError error = refused(RecordProblem::OutOfRange, std::move(place));
    error.number = number;
    error.low = low;
    error.high = high;
    return error;
}

RecordError withValue(RecordProblem problem, std::string place, std::string value, std::string expected = {})
{
    RecordError error = refused(problem, std::move(place));
    error.value = std::move(value);
    error.expected = std::move(expected);
    return error;
}

RecordError badText(std::string place, SiteProblem problem)
{
    RecordError error = refused(RecordProblem::BadText, std::move(place));
    error.text = {problem};
    return error;
}

struct ProblemCase {
    const char* name;
    RecordError error;
    RecordFile file;
    const char* text;
};

const ProblemCase kProblems[] = {
    {"a channel's delay", outOfRange("/settings/channels/3/triggerDelay", 300, 0, 255), RecordFile::Site,
     "канал 4, задержка срабатывания (/settings/channels/3/triggerDelay): 300 вне допустимых значений (0–255)"},
    {"a count", outOfRange("/settings/alarmRecipients", 11, 0, 10), RecordFile::Site,
     "число получателей СМС о сработке каналов (/settings/alarmRecipients): 11 вне допустимых значений (0–10)"},
    {"not JSON",
     [] {
         RecordError error = refused(RecordProblem::NotJson);
         error.line = 3;
         error.column = 7;
         return error;
     }(),
     RecordFile::Site, "это не текст JSON (ошибка в строке 3, знак 7)"},
    {"a key twice", withValue(RecordProblem::DuplicateKey, "", "name"), RecordFile::Site,
     "ключ «name» указан в одном объекте дважды (какое из двух значений верное, неизвестно)"},
    {"not an object", refused(RecordProblem::NotAnObject), RecordFile::Site,
     "в файле JSON, но не объект в фигурных скобках"},
    {"a template for a site", withValue(RecordProblem::UnknownFormat, "/format", "velmora-template"), RecordFile::Site,
     "это файл другого рода: формат «velmora-template», а не «velmora-site»"},
    {"a site for a template", withValue(RecordProblem::UnknownFormat, "/format", "velmora-site"), RecordFile::Template,
     "это файл другого рода: формат «velmora-site», а не «velmora-template»"},
    {"no format", withValue(RecordProblem::UnknownFormat, "/format", ""), RecordFile::Site,
     "в файле не указан формат (ключ «format»)"},
    {"a newer version",
     [] {
         RecordError error = refused(RecordProblem::UnsupportedVersion, "/version");
         error.number = 3;
         return error;
     }(),
     RecordFile::Site, "версия 3 не поддерживается (программа читает версию 2)"},
    {"no version number", refused(RecordProblem::UnsupportedVersion, "/version"), RecordFile::Site,
     "версия (ключ «version») указана не числом"},
    {"a missing timing", refused(RecordProblem::MissingKey, "/settings/armingDelay"), RecordFile::Site,
     "задержка активации охраны (/settings/armingDelay): нет в файле"},
    {"a mistyped key", refused(RecordProblem::UnknownKey, "/settings/channels/0/trigerDelay"), RecordFile::Site,
     "канал 1, trigerDelay (/settings/channels/0/trigerDelay): такого ключа нет в записи этой версии (возможно, "
     "опечатка)"},
    {"a key of its own", refused(RecordProblem::UnknownKey, "/colour"), RecordFile::Site,
     "/colour: такого ключа нет в записи этой версии (возможно, опечатка)"},
    {"a number for a text", withValue(RecordProblem::WrongType, "/site/address", "", "a text"), RecordFile::Site,
     "адрес (/site/address): ожидается текст"},
    {"a text for a number", withValue(RecordProblem::WrongType, "/settings/smsDelay", "", "a whole number"),
     RecordFile::Site, "задержка отправки СМС (/settings/smsDelay): ожидается целое число"},
    {"seven channel names",
     [] {
         RecordError error = refused(RecordProblem::WrongCount, "/channelNames");
         error.number = 7;
         error.low = 8;
         return error;
     }(),
     RecordFile::Site, "название канала (/channelNames): в списке 7 записей, а нужно 8"},
    {"a contact word", withValue(RecordProblem::UnknownWord, "/settings/channels/1/contact", "nx"), RecordFile::Site,
     "канал 2, нормальное состояние контакта (/settings/channels/1/contact): неизвестное значение «nx»"},
    {"a purpose word", withValue(RecordProblem::UnknownWord, "/settings/channels/7/purpose", "alarm"), RecordFile::Site,
     "канал 8, назначение (/settings/channels/7/purpose): неизвестное значение «alarm»"},
    {"a variant", withValue(RecordProblem::UnknownWord, "/variant", "7+1"), RecordFile::Site,
     "вариант прошивки (/variant): неизвестное значение «7+1»"},
    {"a short number",
     [] {
         RecordError error = refused(RecordProblem::BadPhone, "/settings/phones/2");
         error.phone = PhoneProblem{3, PhoneProblem::Kind::TooShort, 10};
         return error;
     }(),
     RecordFile::Site, "номер 3 (/settings/phones/2): 10 цифр из 11"},
    {"a long channel name", badText("/channelNames/4", SiteProblem::TooLong), RecordFile::Site,
     "название канала 5 (/channelNames/4): длиннее 40 знаков. Сократите текст."},
    {"an owner with a tab", badText("/phoneOwners/9", SiteProblem::ControlCharacter), RecordFile::Site,
     "владелец номера 10 (/phoneOwners/9): в тексте есть управляющий знак (например, табуляция или перевод "
     "строки). Уберите его."},
    {"long notes", badText("/site/notes", SiteProblem::TooManyLines), RecordFile::Site,
     "примечания (/site/notes): больше 6 строк. Сократите текст."},
    {"a long address", badText("/site/address", SiteProblem::TooLong), RecordFile::Site,
     "адрес (/site/address): длиннее 120 знаков. Сократите текст."},
    {"no site name", refused(RecordProblem::EmptyName, "/site/name"), RecordFile::Site,
     "название объекта (/site/name): не заполнено"},
    {"no template name", refused(RecordProblem::EmptyName, "/name"), RecordFile::Template,
     "название шаблона (/name): не заполнено"},
    {"a firmware in a folder", withValue(RecordProblem::BadFileName, "/firmware/fileName", "old/fw.hex"),
     RecordFile::Site,
     "файл прошивки, имя файла (/firmware/fileName): «old/fw.hex» — не имя файла (пусто или с папкой)"},
    {"a time", withValue(RecordProblem::BadTime, "/changed", "вчера"), RecordFile::Site,
     "дата изменения (/changed): «вчера» — не время вида 2027-01-02T22:10:05+03:00"},
    {"a SHA-256", withValue(RecordProblem::BadSha256, "/firmware/sha256", "abc"), RecordFile::Site,
     "файл прошивки, SHA-256 (/firmware/sha256): «abc» — не SHA-256 (нужны 64 шестнадцатеричные цифры)"},
    {"a fingerprint", withValue(RecordProblem::FingerprintDiffers, "/settings/fingerprint", "0A1B2C3D", "3A5F09C2"),
     RecordFile::Site,
     "отпечаток настроек (/settings/fingerprint): отпечаток 0A1B2C3D не совпадает с отпечатком самих настроек "
     "3A5F09C2: файл изменён вручную или повреждён"},
};

struct PlaceCase {
    const char* pointer;
    const char* words;
};

const PlaceCase kPlaces[] = {
    {"/settings/channels/0/triggerDelay", "канал 1, задержка срабатывания"},
    {"/settings/channels/7/contact", "канал 8, нормальное состояние контакта"},
    {"/settings/channels/2/channel", "канал 3, номер канала"},
    {"/settings/channels", "каналы"},
    {"/settings/relayOffDelay", "задержка отключения реле тревоги"},
    {"/settings/powerRecipients", "число получателей СМС о пропадании питания и снятии/постановке на охрану"},
    {"/settings/phones/9", "номер 10"},
    {"/settings/phones", "номера"},
    {"/settings", "настройки"},
    {"/site/customer", "заказчик"},
    {"/site/contact", "контакт заказчика"},
    {"/site", "сведения об объекте"},
    {"/phoneOwners/0", "владелец номера 1"},
    {"/created", "дата создания"},
    {"/firmware", "файл прошивки"},
    {"/sett~1ings", ""}, // no key the tables know
    {"", ""},
};

} // namespace

class RecordProblemTextTest : public QObject {
    Q_OBJECT

private slots:
    void everyRefusalSaysWhereAndWhy_data()
    {
        QTest::addColumn<int>("at");
        for (std::size_t at = 0; at < std::size(kProblems); ++at)
            QTest::newRow(kProblems[at].name) << static_cast<int>(at);
    }

    void everyRefusalSaysWhereAndWhy()
    {
        QFETCH(int, at);
        const ProblemCase& problem = kProblems[at];
        QCOMPARE(recordProblemText(problem.error, problem.file), QString::fromUtf8(problem.text));
    }

    void aPlaceInInstallersWords_data()
    {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("words");
        for (const PlaceCase& place : kPlaces)
            QTest::newRow(place.pointer) << QString::fromUtf8(place.pointer) << QString::fromUtf8(place.words);
    }

    void aPlaceInInstallersWords()
    {
        QFETCH(QString, pointer);
        QFETCH(QString, words);
        QCOMPARE(recordPlaceText(pointer.toStdString()), words);
    }

    void theFileComesFirstAndTheStepLast()
    {
        RecordError error = outOfRange("/settings/channels/3/triggerDelay", 300, 0, 255);
        error.path = kRecord;
        QCOMPARE(recordErrorText(error),
                 QStringLiteral("Файл объекта %1 не прочитан: канал 4, задержка срабатывания "
                                "(/settings/channels/3/triggerDelay): 300 вне допустимых значений (0–255).\n")
                         .arg(asShown(kRecord)) +
                     kEditStep);
        error.path = "/home/montazh/Объекты/Шаблоны/Склад.json";
        QVERIFY(recordErrorText(error, RecordFile::Template)
                    .startsWith(QStringLiteral("Файл шаблона %1 не прочитан: ").arg(asShown(error.path))));
        error.path.clear();
        QVERIFY(recordErrorText(error).startsWith(QStringLiteral("Запись объекта не прочитана: канал 4")));
        QCOMPARE(recordErrorText(RecordError{}), QString());
    }

    void aNewerVersionAsksForANewerProgram()
    {
        RecordError error = refused(RecordProblem::UnsupportedVersion, "/version");
        error.number = 3;
        error.path = kRecord;
        QVERIFY(recordErrorText(error).endsWith(
            QStringLiteral("\nФайл записан более новой версией программы: обновите программу.")));
    }

    void aRecordNotReadGivesTheSystemsReason()
    {
        RecordError error = refused(RecordProblem::NotRead);
        error.path = kRecord;
        error.file = systemFileError(FileAction::Open, kRecord, EACCES);
        QCOMPARE(recordErrorText(error),
                 QStringLiteral("Файл объекта %1 не прочитан: нет прав доступа.\nВыберите файл, который можно "
                                "прочитать, или попросите права на его чтение.")
                     .arg(asShown(kRecord)));
    }

    // The engine's own refusal of a record edited by hand, worded here.
    void theEnginesPlacesReadAsTheyShould()
    {
        SiteRecord record = newSiteRecord();
        record.texts.name = "Склад";
        std::string text = recordText(record);
        const std::string delay = "\"triggerDelay\": 20";
        const std::size_t fourth = [&] {
            std::size_t at = 0;
            for (int channel = 0; channel < 4; ++channel)
                at = text.find(delay, at + 1);
            return at;
        }();
        QVERIFY(fourth != std::string::npos);
        text.replace(fourth, delay.size(), "\"triggerDelay\": 300");
        const auto parsed = parseRecord(text, kRecord);
        QVERIFY(std::holds_alternative<RecordError>(parsed));
        QVERIFY2(recordErrorText(std::get<RecordError>(parsed))
                     .contains(QStringLiteral("не прочитан: канал 4, задержка срабатывания "
                                              "(/settings/channels/3/triggerDelay): 300 вне допустимых значений")),
                 qPrintable(recordErrorText(std::get<RecordError>(parsed))));
    }

    void aSiteNotWrittenSaysWhatToDo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        const QString folder = asShown("/home/montazh/Объекты/Дача");
        const QString record = asShown("/home/montazh/Объекты/Дача/velmora-site.json");
        QTest::newRow("exists") << int(SiteWriteError::Kind::Exists)
                                << QStringLiteral(
                                       "Объект не создан: в папке %1 уже есть файл объекта.\nОткройте тот "
                                       "объект через «Объекты…» или выберите для нового другое название.")
                                       .arg(folder);
        QTest::newRow("changed on disk")
            << int(SiteWriteError::Kind::ChangedOnDisk)
            << QStringLiteral(
                   "Объект не записан: файл объекта %1 изменён другой программой после "
                   "того, как был прочитан.\nОткройте объект заново и внесите изменения ещё раз.")
                   .arg(record);
        QTest::newRow("locked") << int(SiteWriteError::Kind::Locked)
                                << QStringLiteral(
                                       "Объект не записан: его файл %1 записывает другая "
                                       "программа, и она не закончила за 10 с.\nПовторите сохранение "
                                       "позже.")
                                       .arg(record);
        QTest::newRow("invalid") << int(SiteWriteError::Kind::Invalid)
                                 << QStringLiteral(
                                        "Объект не записан: название канала 2 (/channelNames/1): длиннее "
                                        "40 знаков. Сократите текст.\nИсправьте это в окне и сохраните "
                                        "объект снова.");
        QTest::newRow("disk full") << int(SiteWriteError::Kind::File)
                                   << QStringLiteral(
                                          "Объект не записан.\nФайл: %1\nНе удалось "
                                          "записать файл.\nПричина: на диске не осталось места\n"
                                          "Освободите место на диске или выберите другую папку.")
                                          .arg(record);
    }

    void aSiteNotWrittenSaysWhatToDo()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        SiteWriteError error;
        error.kind = static_cast<SiteWriteError::Kind>(kind);
        error.folder = "/home/montazh/Объекты/Дача";
        if (error.kind == SiteWriteError::Kind::Invalid)
            error.record = badText("/channelNames/1", SiteProblem::TooLong);
        if (error.kind == SiteWriteError::Kind::File)
            error.file = systemFileError(FileAction::Write, error.folder + "/velmora-site.json", ENOSPC);
        QCOMPARE(siteWriteErrorText(error), text);
    }
};

QTEST_MAIN(RecordProblemTextTest)
#include "record_problem_text_test.moc"
