// The window's paths keep a Linux file name's bytes that are not UTF-8, and
// show them as U+FFFD.
#include <QTest>

#include <filesystem>
#include <string>

#include "window/local_path.h"

using namespace velmora;

// Passes paths through the helpers as raw bytes: in from the system or the engine, back out as
// bytes for the engine, and out as text for the user. The QString in between is not the text
// shown, so bytes and shown text are compared separately.
class LocalPathTest : public QObject {
    Q_OBJECT

private slots:
    void bytesGoBackAsTheyCame_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("shown");
        const QChar bad = QChar::ReplacementCharacter;
        QTest::newRow("ASCII") << QByteArray("/tmp/cfg.hex") << QStringLiteral("/tmp/cfg.hex");
        QTest::newRow("UTF-8 Russian") << QByteArray("/tmp/Дача.hex") << QStringLiteral("/tmp/Дача.hex");
        QTest::newRow("four-byte UTF-8") << QByteArray("/a/\xf0\x9f\x93\x81.hex")
                                         << QStringLiteral("/a/") + QString::fromUtf8("\xf0\x9f\x93\x81") +
                                                QStringLiteral(".hex");
        QTest::newRow("FF FE") << QByteArray("/a/cfg\xff\xfe.hex") << QStringLiteral("/a/cfg%1%1.hex").arg(bad);
        QTest::newRow("Windows-1251") << QByteArray("/a/\xc4\xe0\xf7\xe0") << QStringLiteral("/a/") + QString(4, bad);
        QTest::newRow("cut sequence at the end") << QByteArray("/a/\xd0") << QStringLiteral("/a/") + bad;
        // The lead byte E2 announces three bytes, and the x breaks the sequence off after two.
        // Each stray byte gets its own mark, not one for the pair, and the x survives.
        QTest::newRow("cut sequence before ASCII") << QByteArray("/a/\xe2\x82x") << QStringLiteral("/a/%1%1x").arg(bad);
        // C0 AF is a two-byte spelling of 2F, the slash. Decoding it would show a separator that
        // the name's bytes do not have.
        QTest::newRow("overlong slash") << QByteArray("/a/\xc0\xaf") << QStringLiteral("/a/%1%1").arg(bad);
        // These bytes spell U+DCFF, a lone surrogate, which UTF-8 does not allow: three bytes,
        // three marks.
        QTest::newRow("encoded surrogate") << QByteArray("/a/\xed\xb3\xbf") << QStringLiteral("/a/%1%1%1").arg(bad);
        QTest::newRow("above U+10FFFF") << QByteArray("/a/\xf4\x90\x80\x80") << QStringLiteral("/a/") + QString(4, bad);
    }

    void bytesGoBackAsTheyCame()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names are UTF-16; there are no bytes to keep");
#endif
        QFETCH(QByteArray, bytes);
        QFETCH(QString, shown);
        const QString path = pathFromSystem(bytes);
        QCOMPARE(QByteArray::fromStdString(enginePath(path)), bytes);
        QCOMPARE(shownPath(path), shown);
        // Both ways in must give the same QString for the same bytes, or one file would appear
        // under two unequal paths.
        QCOMPARE(pathFromEngine(bytes.toStdString()), path);
    }

    void partsOfAPathKeepTheBytes()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows names are UTF-16; there are no bytes to keep");
#endif
        const QString path = pathFromSystem("/m/\xcd\xe0\xf1/./x/../cfg\xff.v2.hex");
        const QString full = absolutePath(path);
        // The "/./" is dropped and "x/.." cancels out, with the odd bytes around them untouched.
        QCOMPARE(enginePath(full), std::string("/m/\xcd\xe0\xf1/cfg\xff.v2.hex"));
        QCOMPARE(enginePath(folderOf(full)), std::string("/m/\xcd\xe0\xf1"));
        // Just the last suffix goes, so ".v2" stays.
        QCOMPARE(enginePath(nameWithoutExtension(full)), std::string("cfg\xff.v2"));
        QCOMPARE(enginePath(pathInFolder(folderOf(full), QStringLiteral("Дача.txt"))),
                 std::string("/m/\xcd\xe0\xf1/Дача.txt"));
        QCOMPARE(folderOf(QStringLiteral("/cfg.hex")), QStringLiteral("/"));
        QCOMPARE(pathInFolder(QStringLiteral("/"), QStringLiteral("cfg.hex")), QStringLiteral("/cfg.hex"));
    }

    // A folder removed while the window runs in it: no exception, the name stays as given.
    void aRemovedCurrentFolderLeavesTheNameRelative()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows does not let a program's current folder be removed");
#endif
        const std::filesystem::path previous = std::filesystem::current_path();
        const std::filesystem::path gone = std::filesystem::temp_directory_path() / "velmora-local-path-gone";
        std::filesystem::create_directories(gone);
        std::filesystem::current_path(gone);
        std::filesystem::remove(gone);
        const QString full = absolutePath(QStringLiteral("./cfg.hex"));
        // Put back before the check: a failing QCOMPARE returns at once and would leave the later
        // tests in a removed folder.
        std::filesystem::current_path(previous);
        QCOMPARE(full, QStringLiteral("cfg.hex"));
    }
};

QTEST_MAIN(LocalPathTest)
#include "local_path_test.moc"
