// The window's Russian words for what preparing, checking and importing
// refuse, one case a row: what is wrong, with the files and the place, and
// what to do.
#include <QTest>

#include <cerrno>

#include "tests/window/shown_path.h"
#include "window/check_error_text.h"
#include "window/csv_problem_text.h"
#include "window/preparation_error_text.h"

using namespace velmora;

Q_DECLARE_METATYPE(velmora::PreparationError)
Q_DECLARE_METATYPE(velmora::CsvProblem)

namespace {

PreparationError preparationError(PreparationError::Kind kind)
{
    PreparationError error;
    error.kind = kind;
    error.variant = FirmwareVariant::Discrete5Thermometers2;
    return error;
}

CsvProblem csvProblem(CsvProblem::Kind kind, int line, int column, const char* header = "")
{
    CsvProblem problem;
    problem.kind = kind;
    problem.line = line;
    problem.column = column;
    problem.header = header;
    return problem;
}

} // namespace

class JobTextsTest : public QObject {
    Q_OBJECT

private slots:
    void aPreparationsRefusalNamesBothSides_data()
    {
        QTest::addColumn<PreparationError>("error");
        QTest::addColumn<QString>("text");

        PreparationError byName = preparationError(PreparationError::Kind::NameOfOtherVariant);
        byName.firmwarePath = "/home/montazh/Прошивки/Velmora_8ch_pwr_v1.hex";
        byName.otherVariant = FirmwareVariant::Discrete8;
        QTest::newRow("another variant's by its name")
            << byName
            << "Файл Velmora_8ch_pwr_v1.hex — прошивка для варианта 8, а объект — 5+2.\n\nВыберите прошивку для "
               "варианта 5+2 или исправьте вариант объекта в окне «Объект…» (F2).";

        PreparationError bySha = byName;
        bySha.kind = PreparationError::Kind::ShaOfOtherVariant;
        bySha.firmwarePath = "/home/montazh/Загрузки/прошивка.hex";
        bySha.otherPath = "/home/montazh/Прошивки/Velmora_8ch_pwr_v1.hex";
        QTest::newRow("another variant's by its bytes")
            << bySha
            << "Файл прошивка.hex — прошивка для варианта 8, а объект — 5+2.\nПо содержимому это прошивка, "
               "запомненная для варианта 8:\n" +
                   asShown(bySha.otherPath) +
                   "\n\nВыберите прошивку для варианта 5+2 или исправьте вариант объекта в окне «Объект…» (F2).";

        PreparationError changed = preparationError(PreparationError::Kind::FirmwareChanged);
        changed.firmwarePath = "/home/montazh/Прошивки/Velmora_5ch_2ds_pwr_v1.hex";
        changed.rememberedSha256 = std::string(64, 'a');
        changed.sha256 = std::string(64, 'b');
        QTest::newRow("the remembered one changed")
            << changed
            << "Запомненная исходная прошивка для варианта 5+2 изменилась с тех пор, как её запомнили:\n" +
                   asShown(changed.firmwarePath) + "\n\nSHA-256 тогда: " + QString(64, 'a') +
                   "\nSHA-256 сейчас: " + QString(64, 'b') +
                   "\n\nИзменённый файл не используется. Выберите прошивку для варианта 5+2, полученную от "
                   "производителя: она будет запомнена вместо прежней.";

        PreparationError store = preparationError(PreparationError::Kind::Store);
        store.record = RecordError{};
        store.record->problem = RecordProblem::NotJson;
        store.record->line = 3;
        store.record->column = 7;
        QTest::newRow("the store damaged") << store
                                           << "Объект не подготовлен.\n\nФайл velmora-firmware.json в папке объектов, "
                                              "где запомнены исходные прошивки, не прочитан: это не текст JSON "
                                              "(ошибка в строке 3, знак 7).\nИсправьте его в текстовом редакторе или "
                                              "удалите: тогда прошивки будут выбраны и запомнены заново.";

        PreparationError record = preparationError(PreparationError::Kind::Record);
        record.madeFiles = {"/home/montazh/Объекты/Дача/Дача.hex", "/home/montazh/Объекты/Дача/Дача.pdf"};
        record.write = SiteWriteError{.kind = SiteWriteError::Kind::Locked, .folder = "/home/montazh/Объекты/Дача"};
        QTest::newRow("the record not written: the files named")
            << record
            << "Файлы записаны, но в историю объекта подготовка не внесена:\n" + asShown(record.madeFiles[0]) + "\n" +
                   asShown(record.madeFiles[1]) + "\n\nОбъект не записан: его файл " +
                   asShown("/home/montazh/Объекты/Дача/velmora-site.json") +
                   " записывает другая программа, и она не закончила за 10 с.\nПовторите сохранение позже.\n\n"
                   "Подготовьте объект ещё раз, когда его запись можно будет сохранить.";
    }

    void aPreparationsRefusalNamesBothSides()
    {
        QFETCH(PreparationError, error);
        QFETCH(QString, text);
        QCOMPARE(preparationErrorText(error), text);
    }

    // Only a firmware chosen again can mend these; the rest is told and left.
    void anotherFirmwareMendsOnlyTheFirmwaresRefusals()
    {
        using Kind = PreparationError::Kind;
        for (Kind kind : {Kind::NoFirmware, Kind::FirmwareMissing, Kind::FirmwareChanged, Kind::NameOfOtherVariant,
                          Kind::ShaOfOtherVariant})
            QVERIFY(anotherFirmwareMends(preparationError(kind)));
        for (Kind kind :
             {Kind::Site, Kind::InvalidPhones, Kind::Store, Kind::Firmware, Kind::Sheet, Kind::SheetFile, Kind::Record})
            QVERIFY(!anotherFirmwareMends(preparationError(kind)));
    }

    void aTablesProblemHasItsLineAndColumn_data()
    {
        QTest::addColumn<CsvProblem>("problem");
        QTest::addColumn<QString>("text");
        using Kind = CsvProblem::Kind;
        // clang-format off
        QTest::newRow("not UTF-8") << csvProblem(Kind::NotUtf8, 7, 12)
            << "Строка 7, столбец 12: текст не в кодировке UTF-8. Сохраните таблицу как «CSV UTF-8».";
        QTest::newRow("a quote not closed") << csvProblem(Kind::UnclosedQuote, 9, 2)
            << "Строка 9, столбец 2: здесь открыта кавычка, которая не закрыта до конца таблицы.";
        QTest::newRow("text after a quote") << csvProblem(Kind::TextAfterQuote, 3, 4)
            << "Строка 3, столбец 4: после закрывающей кавычки идёт текст; кавычку внутри поля пишут дважды (\"\").";
        QTest::newRow("empty") << csvProblem(Kind::NoHeader, 0, 0)
            << "Таблица пуста: в ней нет даже строки заголовков.";
        QTest::newRow("an unknown column") << csvProblem(Kind::UnknownColumn, 0, 3, "Телефон")
            << "Столбец 3 («Телефон»): такого столбца программа не знает. Назовите его, как в таблице «Экспорт…», "
               "или удалите.";
        QTest::newRow("a table separated by commas") << csvProblem(Kind::UnknownColumn, 0, 1, "Объект,Адрес")
            << "Столбец 1 («Объект,Адрес»): такого столбца программа не знает; похоже, поля таблицы разделены "
               "запятыми или табуляцией, а нужна точка с запятой. Сохраните таблицу как CSV с разделителем «;».";
        QTest::newRow("a column twice") << csvProblem(Kind::ColumnTwice, 0, 5, "Адрес")
            << "Столбец 5 («Адрес»): этот столбец в таблице уже есть.";
        QTest::newRow("no name column") << csvProblem(Kind::NoNameColumn, 0, 0)
            << "В таблице нет столбца «Объект» с названиями объектов.";
        CsvProblem count = csvProblem(Kind::WrongFieldCount, 4, 0);
        count.count = 5;
        count.expected = 28;
        QTest::newRow("too few fields") << count << "Строка 4: полей в строке 5, а столбцов в заголовке 28.";
        CsvProblem value = csvProblem(Kind::BadValue, 6, 8, "Номер 2");
        value.record = RecordError{};
        value.record->problem = RecordProblem::BadPhone;
        value.record->place = "/settings/phones/1";
        value.record->phone = PhoneProblem{.field = 2, .kind = PhoneProblem::Kind::TooShort, .length = 7};
        QTest::newRow("a bad number") << value << "Строка 6, столбец 8 («Номер 2»): 7 цифр из 11.";
        CsvProblem twice = csvProblem(Kind::NameTwice, 5, 1, "Объект");
        twice.value = "Дача";
        twice.otherLine = 3;
        QTest::newRow("a name twice") << twice << "Строка 5, столбец 1 («Объект»): объект «Дача» уже есть в строке 3.";
        CsvProblem exists = csvProblem(Kind::SiteExists, 2, 1, "Объект");
        exists.value = "Дача Петровых";
        QTest::newRow("a site there already") << exists
            << "Строка 2, столбец 1 («Объект»): объект «Дача Петровых» уже есть в папке объектов.";
        // clang-format on
    }

    void aTablesProblemHasItsLineAndColumn()
    {
        QFETCH(CsvProblem, problem);
        QFETCH(QString, text);
        QCOMPARE(csvProblemText(problem), text);
    }

    // Every problem listed, and that nothing was made.
    void everyProblemIsListed()
    {
        const QString text = csvProblemsText({csvProblem(CsvProblem::Kind::UnknownColumn, 0, 3, "Телефон"),
                                              csvProblem(CsvProblem::Kind::NotUtf8, 7, 12)},
                                             QStringLiteral("/home/montazh/дома.csv"));
        QCOMPARE(
            text,
            QStringLiteral("Объекты не созданы: в таблице есть ошибки.\n") + asShown("/home/montazh/дома.csv") +
                QStringLiteral("\n\n• Столбец 3 («Телефон»): такого столбца программа не знает. Назовите его, как в "
                               "таблице «Экспорт…», или удалите.\n"
                               "• Строка 7, столбец 12: текст не в кодировке UTF-8. Сохраните таблицу как «CSV "
                               "UTF-8».\n\n"
                               "Исправьте таблицу и импортируйте её снова: пока в ней есть ошибки, не "
                               "создаётся ни один объект."));
    }

    void aCheckNotMadeSaysWhy()
    {
        CheckError nothing;
        nothing.kind = CheckError::Kind::NothingToCheck;
        QCOMPARE(checkErrorText(nothing, QStringLiteral("/home/montazh/пусто.hex")),
                 QStringLiteral("Проверка не выполнена: в файле нет ни EEPROM, ни программы микроконтроллера:\n") +
                     asShown("/home/montazh/пусто.hex") +
                     QStringLiteral("\n\nСчитайте микроконтроллер программатором (лучше целиком) и "
                                    "сохраните чтение в файл HEX."));
        CheckError record;
        record.kind = CheckError::Kind::Record;
        record.write = SiteWriteError{.kind = SiteWriteError::Kind::Locked, .folder = "/home/montazh/Объекты/Дача"};
        QVERIFY(checkErrorText(record, QString())
                    .startsWith(QStringLiteral("Проверка выполнена, но в историю объекта не внесена.\n\nОбъект не "
                                               "записан: его файл ") +
                                asShown("/home/montazh/Объекты/Дача/velmora-site.json")));
    }
};

QTEST_MAIN(JobTextsTest)
#include "job_texts_test.moc"
