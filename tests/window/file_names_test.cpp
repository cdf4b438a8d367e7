// The names the window offers for a sheet and a firmware's copy, and the
// mark made from the site that tells them apart.
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "window/file_names.h"

using namespace velmora;

namespace {

QString today()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

} // namespace

class FileNamesTest : public QObject {
    Q_OBJECT

private slots:
    void todayAsTheNamesCarryIt() { QCOMPARE(isoDateToday(), today()); }

    void markFromTheSite_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("mark");
        QTest::newRow("a plain name") << QStringLiteral("Дача") << QStringLiteral("Дача");
        QTest::newRow("characters a name cannot hold")
            << QStringLiteral("a<b>c:d\"e/f\\g|h?i*j") << QStringLiteral("a_b_c_d_e_f_g_h_i_j");
        QTest::newRow("a control character") << QStringLiteral("ул.\tЛенина") << QStringLiteral("ул._Ленина");
        QTest::newRow("dots and spaces at the end")
            << QStringLiteral("ул. Ленина 5. .") << QStringLiteral("ул. Ленина 5");
        QTest::newRow("at most 60 characters") << QString(70, QChar(u'ж')) << QString(60, QChar(u'ж'));
    }

    void markFromTheSite()
    {
        QFETCH(QString, site);
        QFETCH(QString, mark);
        QCOMPARE(nameMark(site), mark);
    }

    void noSiteMarksWithTheDate() { QCOMPARE(nameMark(QString()), today()); }

    void sheetName_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("name");
        QTest::newRow("with a site") << QStringLiteral("Дача")
                                     << QStringLiteral("Лист_настроек_Дача_") + today() + ".pdf";
        QTest::newRow("a site with a slash")
            << QStringLiteral("дом 5/2") << QStringLiteral("Лист_настроек_дом 5_2_") + today() + ".pdf";
        QTest::newRow("without a site") << QString() << QStringLiteral("Лист_настроек_") + today() + ".pdf";
    }

    void sheetName()
    {
        QFETCH(QString, site);
        QFETCH(QString, name);
        QCOMPARE(offeredSheetName(site), name);
    }

    void firmwareCopyBesideTheDelivered_data()
    {
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("copy");
        QTest::newRow("with a site") << QStringLiteral("Дача") << QStringLiteral("Velmora_8ch_pwr_v1_Дача.hex");
        QTest::newRow("without a site") << QString() << QStringLiteral("Velmora_8ch_pwr_v1_") + today() + ".hex";
    }

    void firmwareCopyBesideTheDelivered()
    {
        QFETCH(QString, site);
        QFETCH(QString, copy);
        const QString firmware = QDir::tempPath() + QStringLiteral("/Velmora_8ch_pwr_v1.hex");
        const QString offered = offeredFirmwareCopy(firmware, site);
        QCOMPARE(QFileInfo(offered).fileName(), copy);
        QCOMPARE(QFileInfo(offered).absolutePath(), QFileInfo(firmware).absolutePath());
    }

    // A copy made earlier for the same site, chosen as the firmware, is never
    // offered its own name: Enter would replace the very file the copy is made from.
    void neverTheFirmwaresOwnName_data()
    {
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("copy");
        QTest::newRow("a copy for the site")
            << QStringLiteral("/fw/Velmora_8ch_pwr_v1_Дача.hex") << QStringLiteral("Дача")
            << QStringLiteral("Velmora_8ch_pwr_v1_Дача_") + today() + ".hex";
        QTest::newRow("a copy of today without a site")
            << QStringLiteral("/fw/Velmora_8ch_pwr_v1_") + today() + ".hex" << QString()
            << QStringLiteral("Velmora_8ch_pwr_v1_") + today() + "_2.hex";
    }

    void neverTheFirmwaresOwnName()
    {
        QFETCH(QString, firmware);
        QFETCH(QString, site);
        QFETCH(QString, copy);
        QCOMPARE(QFileInfo(offeredFirmwareCopy(firmware, site)).fileName(), copy);
    }
};

QTEST_GUILESS_MAIN(FileNamesTest)
#include "file_names_test.moc"
