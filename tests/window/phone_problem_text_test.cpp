// The phone problems in Russian: each count with its noun in the form
// Russian gives it (1 цифра, 2-4 цифры, 5-20 цифр, 21 цифра, 111 цифр).
#include <QTest>

#include "window/phone_problem_text.h"

using namespace velmora;

class PhoneProblemTextTest : public QObject {
    Q_OBJECT

private slots:
    void lengthsAreCountedInRussian_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("text");

        const int shortKind = static_cast<int>(PhoneProblem::Kind::TooShort);
        const int longKind = static_cast<int>(PhoneProblem::Kind::TooLong);
        // clang-format off
        QTest::newRow("1") << shortKind << 1 << "Номер 3: 1 цифра из 11";
        QTest::newRow("2") << shortKind << 2 << "Номер 3: 2 цифры из 11";
        QTest::newRow("4") << shortKind << 4 << "Номер 3: 4 цифры из 11";
        QTest::newRow("5") << shortKind << 5 << "Номер 3: 5 цифр из 11";
        QTest::newRow("10") << shortKind << 10 << "Номер 3: 10 цифр из 11";
        QTest::newRow("12") << longKind << 12 << "Номер 3: 12 цифр, а нужно 11";
        QTest::newRow("14") << longKind << 14 << "Номер 3: 14 цифр, а нужно 11";
        QTest::newRow("21") << longKind << 21 << "Номер 3: 21 цифра, а нужно 11";
        QTest::newRow("23") << longKind << 23 << "Номер 3: 23 цифры, а нужно 11";
        QTest::newRow("111") << longKind << 111 << "Номер 3: 111 цифр, а нужно 11";
        QTest::newRow("112") << longKind << 112 << "Номер 3: 112 цифр, а нужно 11";
        QTest::newRow("122") << longKind << 122 << "Номер 3: 122 цифры, а нужно 11";
        // clang-format on
    }

    void lengthsAreCountedInRussian()
    {
        QFETCH(int, kind);
        QFETCH(int, length);
        QFETCH(QString, text);
        PhoneProblem problem;
        problem.field = 3;
        problem.kind = static_cast<PhoneProblem::Kind>(kind);
        problem.length = static_cast<std::size_t>(length);
        QCOMPARE(phoneProblemText(problem), text);
    }

    // A refused paste names the length it would have made: digits, or
    // characters when one of them is not a digit; thousands grouped.
    void aRefusedPasteNamesItsLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("onlyDigits");
        QTest::addColumn<QString>("text");

        // clang-format off
        QTest::newRow("12 digits") << 12 << true << "Вставка в номер 7 отменена: получилось бы 12 цифр, а нужно 11.";
        QTest::newRow("21 digits") << 21 << true << "Вставка в номер 7 отменена: получилось бы 21 цифра, а нужно 11.";
        QTest::newRow("24 digits") << 24 << true << "Вставка в номер 7 отменена: получилось бы 24 цифры, а нужно 11.";
        QTest::newRow("100000 digits") << 100000 << true
            << "Вставка в номер 7 отменена: получилось бы 100\u00A0000 цифр, а нужно 11.";
        QTest::newRow("12 characters") << 12 << false << "Вставка в номер 7 отменена: получилось бы 12 знаков, а нужно 11.";
        QTest::newRow("21 characters") << 21 << false << "Вставка в номер 7 отменена: получилось бы 21 знак, а нужно 11.";
        QTest::newRow("32 characters") << 32 << false << "Вставка в номер 7 отменена: получилось бы 32 знака, а нужно 11.";
        // clang-format on
    }

    void aRefusedPasteNamesItsLength()
    {
        QFETCH(int, length);
        QFETCH(bool, onlyDigits);
        QFETCH(QString, text);
        PhonePaste paste;
        paste.length = static_cast<std::size_t>(length);
        paste.onlyDigits = onlyDigits;
        QCOMPARE(pasteRefusalText(7, paste), text);
    }

    // A list of numbers in a message: owned numbers alone with their owner,
    // the others in runs as before; an owner with "%1" in it stays as typed.
    void numbersAreNamedWithTheirOwners_data()
    {
        QTest::addColumn<QList<int>>("fields");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("no owner") << QList<int>{3, 4, 5, 7} << "3–5, 7";
        QTest::newRow("an owner alone") << QList<int>{2} << "2 (Иванов)";
        QTest::newRow("an owner splits a run") << QList<int>{1, 2, 3, 4, 5, 6} << "1, 2 (Иванов), 3–5, 6 (Петрова — 100%1)";
        QTest::newRow("two owners side by side") << QList<int>{2, 6, 9, 10} << "2 (Иванов), 6 (Петрова — 100%1), 9, 10";
        // clang-format on
    }

    void numbersAreNamedWithTheirOwners()
    {
        QFETCH(QList<int>, fields);
        QFETCH(QString, text);
        PhoneOwners owners{};
        owners[1] = "Иванов";
        owners[5] = "Петрова — 100%1";
        QCOMPARE(numbersWithOwners(std::vector<int>(fields.begin(), fields.end()), owners), text);
    }

    void problemsAndRefusalsNameTheOwner()
    {
        PhoneOwners owners{};
        owners[6] = "Сосед";
        PhoneProblem problem;
        problem.field = 7;
        problem.kind = PhoneProblem::Kind::Empty;
        QCOMPARE(phoneProblemText(problem, owners), QStringLiteral("Номер 7 (Сосед): пусто"));
        QCOMPARE(phoneProblemSummary({problem}, owners), QStringLiteral("Ошибка: номер 7 (Сосед) неверный"));
        PhonePaste paste;
        paste.length = 12;
        paste.onlyDigits = true;
        QCOMPARE(pasteRefusalText(7, paste, owners),
                 QStringLiteral("Вставка в номер 7 (Сосед) отменена: получилось бы 12 цифр, а нужно 11."));
    }
};

QTEST_MAIN(PhoneProblemTextTest)
#include "phone_problem_text_test.moc"
