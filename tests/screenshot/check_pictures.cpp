#include "tests/screenshot/check_pictures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <cstdint>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "files/firmware_patch.h"
#include "hex/record_writer.h"
#include "jobs/readback_check.h"
#include "jobs/site_preparation.h"
#include "sites/site_folder.h"
#include "tests/support/sample_site.h"
#include "window/check_result_dialog.h"
#include "window/local_path.h"
#include "window/site_details_dialog.h"

namespace velmora::pictures {

namespace {

// Where the pictures say the files are: an installer's folders, not the temporary ones they were made in.
const char* const kShownSites = "/home/montazh/Документы/Velmora/Объекты";

// A delivered firmware: `words` program words from `seed` (two bytes each,
// the high one of 6 bits), then the configuration word, in records of 16 bytes.
std::string firmwareText(unsigned words, unsigned seed, std::uint8_t configurationLow)
{
    std::vector<std::uint8_t> bytes;
    unsigned value = seed;
    for (unsigned word = 0; word < words; ++word) {
        value = value * 1103515245u + 12345u;
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
        bytes.push_back(static_cast<std::uint8_t>((value >> 16) & 0x3F));
    }
    std::string text = ":020000040000FA\n";
    for (std::size_t at = 0; at < bytes.size(); at += 16)
        appendRecord(text, RecordType::Data, static_cast<std::uint16_t>(at), bytes.data() + at,
                     static_cast<unsigned>(std::min<std::size_t>(16, bytes.size() - at)), "\n");
    const std::uint8_t configuration[] = {configurationLow, 0x3F};
    appendRecord(text, RecordType::Data, 0x400E, configuration, 2, "\n");
    return text + ":00000001FF\n";
}

bool writeText(const QString& path, const std::string& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size());
}

// The chip read back whole after it was flashed with `copy`, as a
// programmer saves it: the same records with line ends of its own.
bool savedAsProgrammer(const QString& copy, const QString& readBack)
{
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = file.readAll();
    const QByteArray read =
        text.contains("\r\n") ? QByteArray(text).replace("\r\n", "\n") : QByteArray(text).replace("\n", "\r\n");
    return writeText(readBack, read.toStdString());
}

std::optional<SiteReading> made(std::variant<SiteReading, SiteWriteError> result)
{
    if (auto* reading = std::get_if<SiteReading>(&result))
        return std::move(*reading);
    return std::nullopt;
}

std::optional<Preparation> prepared(const std::string& site, const std::string& root, const QString& firmware)
{
    auto result = prepareSite({.site = site, .root = root, .firmware = enginePath(firmware)}, sheetFonts());
    if (auto* done = std::get_if<Preparation>(&result))
        return std::move(*done);
    std::fprintf(stderr, "velmora-screenshot: the picture's site was not prepared (%d)\n",
                 static_cast<int>(std::get<PreparationError>(result).kind));
    return std::nullopt;
}

std::optional<ReadBackCheck> checked(const std::string& site, const std::string& root, const QString& readBack,
                                     bool report)
{
    auto result =
        checkReadBack({.site = site, .root = root, .readBack = enginePath(readBack), .report = report}, sheetFonts());
    if (auto* done = std::get_if<ReadBackCheck>(&result))
        return std::move(*done);
    std::fprintf(stderr, "velmora-screenshot: the picture's check failed (%d)\n",
                 static_cast<int>(std::get<CheckError>(result).kind));
    return std::nullopt;
}

// The same path under the installer's folder the pictures show.
QString shownUnder(const QString& path, const QString& root)
{
    return QDir::toNativeSeparators(QString::fromUtf8(kShownSites) + path.mid(root.size()));
}

} // namespace

bool saveCheckPictures(QWidget* parent, const QString& historyPng, const QString& resultPng, const QString& reportPdf)
{
    QTemporaryDir scratch;
    const QString rootFolder = scratch.filePath(QStringLiteral("Объекты"));
    const std::string root = enginePath(rootFolder);
    const QString delivered52 = scratch.filePath(QStringLiteral("Velmora_5ch_2ds_pwr_v1.hex"));
    const QString delivered8 = scratch.filePath(QStringLiteral("Velmora_8ch_pwr_v1.hex"));
    if (!writeText(delivered52, firmwareText(600, 52, 0x72)) || !writeText(delivered8, firmwareText(640, 8, 0x32)))
        return false;

    SiteRecord warehouse = newSiteRecord();
    warehouse.texts.name = "Склад на Лесной";
    warehouse.settings.phones.phones[0] = "79265550011";
    const std::optional<SiteReading> store = made(createSite(root, warehouse));
    if (!store || !prepared(store->folder, root, delivered8))
        return false;

    SiteRecord dacha = newSiteRecord();
    dacha.texts = testing::sampleSiteTexts();
    dacha.settings = testing::sampleSiteSettings();
    dacha.settings.phones.phones[1] = "79107654321";
    dacha.variant = testing::kSampleSiteVariant;
    const std::optional<SiteReading> site = made(createSite(root, dacha));
    if (!site)
        return false;
    const std::optional<Preparation> preparation = prepared(site->folder, root, delivered52);
    if (!preparation)
        return false;
    // Read back as prepared: the chip matches.
    const QString firstRead = pathInFolder(pathFromEngine(site->folder), QStringLiteral("чтение после прошивки.hex"));
    if (!savedAsProgrammer(pathFromEngine(preparation->copyPath), firstRead) ||
        !checked(site->folder, root, firstRead, false))
        return false;
    // Flashed with the 8-channel program, and the door's delay typed again wrong.
    Configuration chip = dacha.settings;
    chip.channels.triggerDelay[0] = 20;
    // Saved by the programmer into the site's folder.
    const QString readBack = pathInFolder(pathFromEngine(site->folder), QStringLiteral("чтение.hex"));
    if (patchFirmwareFile(enginePath(delivered8), enginePath(readBack), chip).error)
        return false;
    const std::optional<ReadBackCheck> check = checked(site->folder, root, readBack, true);
    if (!check || !check->entry.check)
        return false;

    const SiteRecord& record = check->site.record;
    std::array<QString, kPhoneCount> phones;
    for (std::size_t at = 0; at < phones.size(); ++at)
        phones[at] = QString::fromStdString(record.settings.phones.phones[at]);
    SiteDetailsDialog details(QStringLiteral("Объект «%1»").arg(QString::fromStdString(record.texts.name)),
                              {record.texts, record.variant}, phones, parent, record.history);
    details.show();
    QTest::qWait(50);
    bool saved = details.grab().save(historyPng);

    const QString report = pathFromEngine(check->reportPath);
    CheckResultDialog result(checkResultView(*check->entry.check, record.texts, record.variant,
                                             shownUnder(readBack, rootFolder), shownUnder(report, rootFolder)),
                             parent);
    result.show();
    QTest::qWait(50);
    saved = saved && result.grab().save(resultPng);
    QFile::remove(reportPdf);
    return saved && QFile::copy(report, reportPdf);
}

} // namespace velmora::pictures
