// Which drags the window takes as a settings file to load: exactly one local
// file, nothing else.
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "window/file_names.h"

using namespace velmora;

// Builds the data of a drag by hand and checks which file name droppedFile takes from it: the path
// when there is exactly one local file, an empty name otherwise.
class DroppedFileTest : public QObject {
    Q_OBJECT

private slots:
    void onlyOneLocalFileIsTaken_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text"); // dragged as plain text too
        QTest::addColumn<QString>("file");
        // The Cyrillic name checks that a path outside ASCII comes back from the URL unchanged.
        const QUrl local = QUrl::fromLocalFile(QStringLiteral("/tmp/Дача.hex"));
        const QUrl other = QUrl::fromLocalFile(QStringLiteral("/tmp/other.hex"));
        QTest::newRow("one local file") << QList<QUrl>{local} << QString() << QStringLiteral("/tmp/Дача.hex");
        QTest::newRow("two local files") << QList<QUrl>{local, other} << QString() << QString();
        QTest::newRow("a web address") << QList<QUrl>{QUrl(QStringLiteral("https://example.org/settings.hex"))}
                                       << QString() << QString();
        // A path dragged as plain text is no URL, so it is not taken even though it looks like a
        // file.
        QTest::newRow("text only") << QList<QUrl>{} << QStringLiteral("/tmp/Дача.hex") << QString();
        QTest::newRow("nothing") << QList<QUrl>{} << QString() << QString();
    }

    void onlyOneLocalFileIsTaken()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QFETCH(QString, file);
        // Only non-empty values are set below, so the "nothing" row passes an object without any
        // format.
        QMimeData data;
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);
        QCOMPARE(droppedFile(&data), file);
    }

    void noDataIsNoFile() { QCOMPARE(droppedFile(nullptr), QString()); }
};

QTEST_MAIN(DroppedFileTest)
#include "dropped_file_test.moc"
