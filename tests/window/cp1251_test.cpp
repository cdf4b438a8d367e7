// The window's Windows-1251 conversions over the engine's table, checked
// against ICU's converter where Qt has one (Linux) and by hand everywhere;
// the table's own rows are in tests/settings/windows_1251_test.cpp.
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>

#include <string>

#include "window/cp1251.h"

using namespace velmora;

namespace {

const char* const kIcuName = "windows-1251";

QString hexBytes(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

QByteArray icuEncoded(const QString& text)
{
    QStringEncoder encoder(kIcuName);
    return encoder.encode(text);
}

} // namespace

class Cp1251Test : public QObject {
    Q_OBJECT

private slots:
    // The window's own rules, which need no ICU: what a character the code
    // page lacks becomes, and UTF-16's surrogates.
    void handChecked_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("bothWays");

        // clang-format off
        QTest::newRow("Cyrillic and ASCII") << QStringLiteral("Дача 7") << QByteArray("\xC4\xE0\xF7\xE0 7") << true;
        QTest::newRow("Ё ё № € 98h and NUL") << QStringLiteral("Ёё№€") + QChar(0x98) + QChar(0) << QByteArray("\xA8\xB8\xB9\x88\x98\0", 6) << true;
        QTest::newRow("unmapped ä") << QStringLiteral("xäy") << QByteArray("x\x1Ay") << false;
        QTest::newRow("unmapped emoji") << QStringLiteral("x😀y") << QByteArray("x\x1Ay") << false;
        QTest::newRow("zero-width space dropped") << QStringLiteral("x\u200By") << QByteArray("xy") << false;
        QTest::newRow("lone low surrogate") << QStringLiteral("x") + QChar(0xDC00) << QByteArray("x\x1A") << false;
        QTest::newRow("unpaired high surrogate") << QChar(0xD83D) + QStringLiteral("x") << QByteArray("\x1Ax") << false;
        QTest::newRow("high surrogate at the end") << QStringLiteral("x") + QChar(0xD83D) << QByteArray("x") << false;
        // clang-format on
    }

    void handChecked()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, bothWays);
        QCOMPARE(hexBytes(toCp1251(text)), hexBytes(bytes));
        if (bothWays)
            QCOMPARE(fromCp1251(bytes), text);
    }

    void decodesEveryByteAsIcu()
    {
        QStringDecoder icu(kIcuName);
        if (!icu.isValid())
            QSKIP("this Qt has no ICU converter for Windows-1251");
        QByteArray all;
        for (int code = 0; code < 256; ++code) {
            const char byte = static_cast<char>(code);
            all += byte;
            const QString expected = QStringDecoder(kIcuName).decode(QByteArrayView(&byte, 1));
            QVERIFY2(fromCp1251(QByteArrayView(&byte, 1)) == expected, qPrintable(hexBytes(QByteArray(1, byte))));
        }
        QCOMPARE(fromCp1251(all), QString(icu.decode(all)));
    }

    // Each UTF-16 unit alone: the unpaired surrogates included.
    void encodesEveryBmpCharacterAsIcu()
    {
        if (!QStringEncoder(kIcuName).isValid())
            QSKIP("this Qt has no ICU converter for Windows-1251");
        for (char32_t code = 0; code <= 0xFFFF; ++code) {
            const QString text(QChar(static_cast<char16_t>(code)));
            QVERIFY2(toCp1251(text) == icuEncoded(text),
                     qPrintable(QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0'))));
        }
    }

    // Characters outside the BMP, as surrogate pairs, in one text.
    void encodesEveryOtherPlaneAsIcu()
    {
        if (!QStringEncoder(kIcuName).isValid())
            QSKIP("this Qt has no ICU converter for Windows-1251");
        std::u32string characters;
        for (char32_t code = 0x10000; code <= 0x10FFFF; ++code)
            characters += code;
        const QString text = QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
        const QByteArray ours = toCp1251(text);
        const QByteArray icu = icuEncoded(text);
        QCOMPARE(ours.size(), icu.size());
        QVERIFY(ours == icu);
    }

    // Surrogates around other characters, where the converter's state shows.
    void encodesUnpairedSurrogatesAsIcu_data()
    {
        QTest::addColumn<QString>("text");
        const QChar high(0xD83D);
        const QChar low(0xDE00);
        QTest::newRow("high alone") << QString(high);
        QTest::newRow("low alone") << QString(low);
        QTest::newRow("low then high") << QString(low) + high;
        QTest::newRow("high high a") << QString(high) + high + QLatin1Char('a');
        QTest::newRow("high high low") << QString(high) + high + low;
        QTest::newRow("high, dropped character") << QString(high) + QChar(0x200B);
        QTest::newRow("high Ё") << QString(high) + QChar(0x0401);
        QTest::newRow("pairs split by letters") << QStringLiteral("x") + high + QStringLiteral("y") + low;
    }

    void encodesUnpairedSurrogatesAsIcu()
    {
        QFETCH(QString, text);
        if (!QStringEncoder(kIcuName).isValid())
            QSKIP("this Qt has no ICU converter for Windows-1251");
        QCOMPARE(hexBytes(toCp1251(text)), hexBytes(icuEncoded(text)));
    }
};

QTEST_GUILESS_MAIN(Cp1251Test)
#include "cp1251_test.moc"
