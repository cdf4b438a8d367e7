#include "tests/screenshot/site_pictures.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <QWidget>

#include <ctime>
#include <functional>

#include "settings/fingerprint.h"
#include "sites/site_folder.h"
#include "sites/site_time.h"
#include "window/local_path.h"
#include "window/site_details_dialog.h"
#include "window/site_register_dialog.h"
#include "window/user_dialogs.h"

namespace velmora::pictures {

namespace {

struct PictureSite {
    const char* name;
    const char* address;
    const char* customer;
    const char* phone;
    const char* owner;
    const char* channel;
    FirmwareVariant variant;
};

const PictureSite kSites[] = {
    {"Дача Петровых", "СНТ «Берёзка», уч. 12", "Петров Пётр Ильич", "79101234567", "Петров — муж", "Входная дверь",
     FirmwareVariant::Discrete5Thermometers2},
    {"Магазин «Ромашка»", "ул. Ленина, 5", "ООО «Ромашка»", "79031112233", "Сидоров — директор", "Витрина",
     FirmwareVariant::Discrete8},
    {"Склад на Лесной", "ул. Лесная, 12, стр. 3", "ИП Кузнецов А. В.", "79265550011", "Кузнецов — владелец", "Ворота",
     FirmwareVariant::Discrete4Thermometers3},
    {"Дача Ивановых", "пос. Сосновка, ул. Полевая, 3", "Иванова Мария", "79161234500", "Иванова — хозяйка", "Котельная",
     FirmwareVariant::Discrete6Thermometers1},
    {"Гараж Смирнова", "ГСК «Мотор», бокс 47", "Смирнов Олег", "79051231234", "Смирнов", "Ворота гаража",
     FirmwareVariant::Discrete8},
    {"Кафе «Улыбка»", "пр. Мира, 21", "ООО «Улыбка»", "79857001234", "Администратор", "Чёрный ход",
     FirmwareVariant::Discrete8},
    {"Офис на Садовой", "ул. Садовая, 7, оф. 12", "ООО «Вектор»", "79160012345", "Охрана здания", "Серверная",
     FirmwareVariant::Discrete8},
};

// Runs `open`, which opens a modal dialog, saves the dialog to `png` once it
// is shown and closes it.
bool grabModal(const std::function<void()>& open, const QString& png)
{
    bool saved = false;
    std::function<void()> look = [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, look);
            return;
        }
        QTest::qWait(50);
        saved = dialog->grab().save(png);
        dialog->reject();
    };
    QTimer::singleShot(0, look);
    open();
    return saved;
}

// A check of the site's chip `daysAgo` days ago, matching or not.
HistoryEntry checkOf(const SiteRecord& record, int daysAgo, bool matched)
{
    HistoryEntry entry;
    entry.action = HistoryAction::Check;
    entry.time = recordTime(std::time(nullptr) - daysAgo * 24 * 3600 - 3 * 3600);
    entry.file = "чтение.hex";
    entry.fileSha256 = std::string(64, matched ? 'a' : 'b');
    entry.fingerprint = fingerprintText(fingerprintOf(record.settings).value_or(0));
    CheckFindings findings;
    findings.result = matched ? CheckResult::Match : CheckResult::Differs;
    findings.programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
    if (!matched)
        findings.settings.push_back({.setting = Setting::TriggerDelay, .number = 1, .first = 20, .second = 0});
    entry.check = findings;
    return entry;
}

SiteRecord recordOf(const PictureSite& site)
{
    SiteRecord record = newSiteRecord();
    record.texts.name = site.name;
    record.texts.address = site.address;
    record.texts.customer = site.customer;
    record.texts.phoneOwners[0] = site.owner;
    record.texts.channelNames[0] = site.channel;
    record.settings.phones.phones[0] = site.phone;
    record.variant = site.variant;
    return record;
}

} // namespace

bool saveSiteRegister(QWidget* parent, const QString& png)
{
    QTemporaryDir root;
    const QString sites = root.path() + QStringLiteral("/Документы/Velmora/Объекты");
    QStringList recent;
    int checked = 0;
    for (const PictureSite& site : kSites) {
        SiteRecord record = recordOf(site);
        // Some were checked: lately, or long ago and not matching.
        if (checked < 3)
            record.history.push_back(checkOf(record, checked * 40 + 1, checked != 1));
        ++checked;
        auto made = createSite(enginePath(sites), record);
        if (!std::holds_alternative<SiteReading>(made))
            return false;
        if (recent.size() < 2)
            recent.prepend(pathFromEngine(std::get<SiteReading>(made).folder));
    }
    // A record someone edited by hand and broke.
    QDir(sites).mkpath(QStringLiteral("Баня у озера"));
    QFile broken(sites + QStringLiteral("/Баня у озера/velmora-site.json"));
    if (!broken.open(QIODevice::WriteOnly))
        return false;
    broken.write("{\n  \"format\": \"velmora-site\",\n  \"version\": 1,\n  \"site\": {\n    \"name\": \"Баня\"\n");
    broken.close();

    SiteRegisterDialog dialog(sites, recent, parent);
    QtUserDialogs dialogs;
    dialog.setDialogs(&dialogs);
    dialog.show();
    QTest::qWait(50);
    return dialog.grab().save(png);
}

bool saveSiteDetails(QWidget* parent, const QString& png)
{
    SiteDetails details;
    details.texts.name = "Дача Петровых";
    details.texts.address = "СНТ «Берёзка», уч. 12";
    details.texts.customer = "Петров Пётр Ильич";
    details.texts.contact = "+7 910 123-45-67, после 18:00";
    details.texts.notes = "Ключ у соседа (уч. 14).\nСобака во дворе.\nЩиток в котельной, слева от двери.";
    const char* const channels[] = {
        "Входная дверь", "Окно, кухня", "Движение, холл", "Гараж", "Протечка, ванная", "Дым, котельная", "", ""};
    for (int index = 0; index < kChannelCount; ++index)
        details.texts.channelNames[index] = channels[index];
    const char* const owners[] = {"Петров — муж", "Петрова — жена", "Петров С. — сын", "Сосед, уч. 14"};
    for (int index = 0; index < 4; ++index)
        details.texts.phoneOwners[index] = owners[index];
    details.variant = FirmwareVariant::Discrete5Thermometers2;
    std::array<QString, kPhoneCount> phones;
    phones.fill(QStringLiteral("79160000000"));
    phones[0] = QStringLiteral("79101234567");
    phones[1] = QStringLiteral("79107654321");
    phones[2] = QStringLiteral("79037778899");
    phones[3] = QStringLiteral("79265554433");
    SiteDetailsDialog dialog(QStringLiteral("Объект"), details, phones, parent);
    dialog.show();
    QTest::qWait(50);
    return dialog.grab().save(png);
}

bool saveSiteQuestions(QWidget* parent, const QString& newSitePng, const QString& templatePng,
                       const QString& changedPng)
{
    QtUserDialogs dialogs;
    return grabModal(
               [&] {
                   dialogs.askNewSiteStart(parent, {QStringLiteral("Дача, 5+2"), QStringLiteral("Склад")});
               },
               newSitePng) &&
           grabModal([&] { dialogs.askTemplateName(parent, QStringLiteral("Дача Петровых")); }, templatePng) &&
           grabModal(
               [&] {
                   dialogs.askAboutChangedRecord(
                       parent, QStringLiteral("Сохранение объекта"),
                       QStringLiteral("Файл объекта /home/montazh/Документы/Velmora/Объекты/Дача Петровых/"
                                      "velmora-site.json изменён другой программой после того, как был открыт.\n\n"
                                      "На диске: канал 5 (Протечка, ванная): задержка 0,5 с.\nВ окне: канал 5 "
                                      "(Протечка, ванная): задержка 2,0 с."));
               },
               changedPng);
}

} // namespace velmora::pictures
