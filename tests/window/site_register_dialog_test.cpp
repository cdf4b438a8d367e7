// «Объекты», driven directly over a sites folder made with the engine: every
// site listed, a damaged one too without hiding the others, the search as
// a table of queries, the recent sites first, a site added meanwhile shown
// on «Обновить» and F5, and Enter opening the chosen site.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include <filesystem>

#include "sites/site_folder.h"
#include "sites/template_store.h"
#include "tests/support/file_io.h"
#include "tests/support/sample_history.h"
#include "tests/support/temp_folder.h"
#include "tests/support/utf8_path.h"
#include "tests/window/fake_dialogs.h"
#include "window/controls/ui_font.h"
#include "window/file_names.h"
#include "window/local_path.h"
#include "window/site_register_dialog.h"
#include "window/site_register_model.h"

using namespace velmora;
using velmora::testing::TempFolder;
using velmora::testing::utf8Path;

namespace {

SiteRecord site(const char* name, const char* address, const char* customer, const char* phone, int owner,
                const char* ownerName, int channel, const char* channelName, FirmwareVariant variant)
{
    SiteRecord record = newSiteRecord();
    record.texts.name = name;
    record.texts.address = address;
    record.texts.customer = customer;
    record.settings.phones.phones[0] = phone;
    record.texts.phoneOwners[owner] = ownerName;
    record.texts.channelNames[channel] = channelName;
    record.variant = variant;
    return record;
}

// Three sites, a damaged one and a folder that holds no site.
class SitesFolder {
public:
    SitesFolder()
    {
        add(site("Дача Петровых", "СНТ «Берёзка», уч. 12", "Петров Пётр Ильич", "79101234567", 1, "Петрова — жена", 4,
                 "Протечка, ванная", FirmwareVariant::Discrete5Thermometers2));
        add(site("Магазин «Ромашка»", "ул. Ленина, 5", "ООО «Ромашка»", "79031112233", 0, "Сидоров — директор", 0,
                 "Входная дверь", FirmwareVariant::Discrete8));
        add(site("Склад на Лесной", "ул. Лесная, 12", "ИП Кузнецов", "79265550011", 2, "Кузнецов — владелец", 7,
                 "Ворота", FirmwareVariant::Discrete4Thermometers3));
        std::filesystem::create_directory(root_ / "Гараж Смирнова");
        velmora::testing::writeFile(root_ / "Гараж Смирнова/velmora-site.json", "{ \"format\": \"velmora-site\",");
        std::filesystem::create_directory(root_ / "Разное");
    }

    QString add(const SiteRecord& record)
    {
        auto made = createSite(utf8Path(root_.path()), record);
        if (!std::holds_alternative<SiteReading>(made))
            qFatal("the site was not made");
        return pathFromEngine(std::get<SiteReading>(made).folder);
    }

    QString root() const { return pathFromEngine(utf8Path(root_.path())); }
    QString folder(const char* name) const { return pathFromEngine(utf8Path(root_ / name)); }

private:
    TempFolder root_;
};

QStringList shownNames(const SiteRegisterDialog& dialog)
{
    QStringList names;
    const SiteRegisterModel* model = dialog.model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, SiteRegisterModel::NameColumn).data().toString();
    return names;
}

QStringList rowTexts(const SiteRegisterDialog& dialog, int row)
{
    QStringList texts;
    for (int column = 0; column < SiteRegisterModel::ColumnCount; ++column)
        texts << dialog.model()->index(row, column).data().toString();
    return texts;
}

int rowNamed(const SiteRegisterDialog& dialog, const QString& name)
{
    return static_cast<int>(shownNames(dialog).indexOf(name));
}

// A double click as the mouse gives it: a click, then the second press.
void doubleClick(SiteRegisterDialog& dialog, int row, int column)
{
    const QPoint at = dialog.table()->visualRect(dialog.model()->index(row, column)).center();
    QTest::mouseClick(dialog.table()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(dialog.table()->viewport(), Qt::LeftButton, {}, at);
}

void chooseRow(SiteRegisterDialog& dialog, int row)
{
    dialog.table()->setCurrentIndex(dialog.model()->index(row, 0));
}

const QStringList kEveryName{"Гараж Смирнова", "Дача Петровых", "Магазин «Ромашка»", "Склад на Лесной"};

} // namespace

class SiteRegisterDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setFont(uiFont()); }

    void listsEverySiteOfTheFolder()
    {
        SitesFolder sites;
        SiteRegisterDialog dialog(sites.root(), {});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Объекты"));
        QStringList header;
        for (int column = 0; column < SiteRegisterModel::ColumnCount; ++column)
            header << dialog.model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(header, (QStringList{"Объект", "Адрес", "Вариант", "Изменён", "Последняя проверка"}));
        QCOMPARE(shownNames(dialog), kEveryName); // the folder without a record is no site
        const QStringList dacha = rowTexts(dialog, 1);
        QCOMPARE(dacha.mid(0, 3), (QStringList{"Дача Петровых", "СНТ «Берёзка», уч. 12", "5+2"}));
        QVERIFY2(
            QRegularExpression(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$")).match(dacha[3]).hasMatch(),
            qPrintable(dacha[3]));
        const QDateTime changed = QDateTime::fromString(dacha[3], QStringLiteral("dd.MM.yyyy hh:mm"));
        QVERIFY(qAbs(changed.secsTo(QDateTime::currentDateTime())) < 120); // made just now, in local time
        QCOMPARE(dialog.model()->index(1, SiteRegisterModel::VariantColumn).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("5 дискретных каналов + 2 термометра (Velmora_5ch_2ds_pwr_v1)"));
        QCOMPARE(dialog.countLabel()->text(), QStringLiteral("Объектов: 4"));
        bool rootShown = false;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            rootShown = rootShown || label->text() == QStringLiteral("Папка объектов: ") + fullPath(sites.root());
        QVERIFY(rootShown);
    }

    void aDamagedSiteIsListedWithItsReasonAndCannotBeOpened()
    {
        SitesFolder sites;
        SiteRegisterDialog dialog(sites.root(), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const int damaged = rowNamed(dialog, QStringLiteral("Гараж Смирнова"));
        QCOMPARE(damaged, 0);
        QCOMPARE(rowTexts(dialog, damaged)[1], QStringLiteral("файл объекта не прочитан"));
        const QString reason =
            QStringLiteral("Файл объекта %1 не прочитан: это не текст JSON")
                .arg(fullPath(pathInFolder(sites.folder("Гараж Смирнова"), QStringLiteral("velmora-site.json"))));
        const QString tip = dialog.model()->index(damaged, 0).data(Qt::ToolTipRole).toString();
        QVERIFY2(tip.startsWith(reason), qPrintable(tip));
        chooseRow(dialog, damaged);
        QVERIFY(!dialog.problemLabel()->isHidden());
        QCOMPARE(dialog.problemLabel()->text(), tip);
        QVERIFY(!dialog.openButton()->isEnabled());
        QVERIFY(dialog.folderButton()->isEnabled()); // its folder can be shown, to mend it
        QTest::keyClick(dialog.table(), Qt::Key_Return);
        doubleClick(dialog, damaged, 0);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.choice());
        // The others open.
        chooseRow(dialog, rowNamed(dialog, QStringLiteral("Дача Петровых")));
        QVERIFY(dialog.problemLabel()->isHidden());
        QVERIFY(dialog.openButton()->isEnabled());
    }

    void searchFiltersAsItIsTyped_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("count");
        QTest::newRow("nothing") << "" << kEveryName << "Объектов: 4";
        QTest::newRow("name") << "петровых" << QStringList{"Дача Петровых"} << "Найдено: 1 из 4";
        QTest::newRow("address") << "ЛЕНИНА" << QStringList{"Магазин «Ромашка»"} << "Найдено: 1 из 4";
        QTest::newRow("two words") << "лесная 12" << QStringList{"Склад на Лесной"} << "Найдено: 1 из 4";
        QTest::newRow("customer") << "кузнецов" << QStringList{"Склад на Лесной"} << "Найдено: 1 из 4";
        QTest::newRow("phone digits") << "12345" << QStringList{"Дача Петровых"} << "Найдено: 1 из 4";
        QTest::newRow("phone as written") << "+7 (903) 111-22" << QStringList{"Магазин «Ромашка»"} << "Найдено: 1 из 4";
        QTest::newRow("owner") << "жена" << QStringList{"Дача Петровых"} << "Найдено: 1 из 4";
        QTest::newRow("channel name") << "ворота" << QStringList{"Склад на Лесной"} << "Найдено: 1 из 4";
        QTest::newRow("ё as е") << "березка" << QStringList{"Дача Петровых"} << "Найдено: 1 из 4";
        QTest::newRow("a damaged site by its folder") << "гараж" << QStringList{"Гараж Смирнова"} << "Найдено: 1 из 4";
        QTest::newRow("12 in addresses and numbers")
            << "12" << QStringList{"Дача Петровых", "Магазин «Ромашка»", "Склад на Лесной"} << "Найдено: 3 из 4";
        QTest::newRow("no match") << "Иванов" << QStringList{} << "Ничего не найдено.";
    }

    void searchFiltersAsItIsTyped()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        QFETCH(QString, count);
        SitesFolder sites;
        SiteRegisterDialog dialog(sites.root(), {});
        dialog.searchField()->setText(query);
        QCOMPARE(shownNames(dialog), names);
        QCOMPARE(dialog.countLabel()->text(), count);
        // The first site found is chosen, for Enter.
        QCOMPARE(dialog.table()->currentIndex().row(), names.isEmpty() ? -1 : 0);
        QCOMPARE(dialog.openButton()->isEnabled(), !names.isEmpty() && names[0] != QStringLiteral("Гараж Смирнова"));
    }

    void enterOpensTheChosenSite()
    {
        SitesFolder sites;
        SiteRegisterDialog dialog(sites.root(), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), dialog.searchField());
        dialog.searchField()->setText(QStringLiteral("ул."));
        QCOMPARE(shownNames(dialog), (QStringList{"Магазин «Ромашка»", "Склад на Лесной"}));
        QTest::keyClick(dialog.searchField(), Qt::Key_Down); // moves in the table, typing stays in the box
        QCOMPARE(dialog.table()->currentIndex().row(), 1);
        QCOMPARE(QApplication::focusWidget(), dialog.searchField());
        QTest::keyClick(dialog.searchField(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.choice());
        QCOMPARE(int(dialog.choice()->action), int(RegisterChoice::Action::Open));
        QCOMPARE(absolutePath(dialog.choice()->folder), absolutePath(sites.folder("Склад на Лесной")));
    }

    void enterInTheTableAndADoubleClickOpenToo()
    {
        SitesFolder sites;
        for (const bool withMouse : {false, true}) {
            SiteRegisterDialog dialog(sites.root(), {});
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            const int row = rowNamed(dialog, QStringLiteral("Магазин «Ромашка»"));
            dialog.table()->setFocus();
            chooseRow(dialog, row);
            if (withMouse)
                doubleClick(dialog, row, 1);
            else
                QTest::keyClick(dialog.table(), Qt::Key_Return);
            QVERIFY2(dialog.choice(), withMouse ? "a double click" : "Enter");
            QCOMPARE(absolutePath(dialog.choice()->folder), absolutePath(sites.folder("Магазин «Ромашка»")));
        }
    }

    void theRecentSitesComeFirst()
    {
        SitesFolder sites;
        const QStringList recent{sites.folder("Склад на Лесной"), sites.folder("Дача Петровых") + QLatin1Char('/'),
                                 sites.folder("Снесённый")};
        SiteRegisterDialog dialog(sites.root(), recent);
        QCOMPARE(shownNames(dialog),
                 (QStringList{"Склад на Лесной", "Дача Петровых", "Гараж Смирнова", "Магазин «Ромашка»"}));
        for (int row = 0; row < 4; ++row)
            QCOMPARE(dialog.model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold(), row < 2);
        QCOMPARE(dialog.table()->currentIndex().row(), 0); // the last site opened is one Enter away
        bool noted = false;
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            noted = noted || (!label->isHidden() && label->text().startsWith(QStringLiteral("Недавно открытые")));
        QVERIFY(noted);
        // A recent site kept in another folder is read from there.
        TempFolder elsewhere;
        auto made = createSite(utf8Path(elsewhere.path()), site("Офис на Мира", "пр. Мира, 1", "", "79990001122", 0, "",
                                                                0, "", FirmwareVariant::Discrete8));
        QVERIFY(std::holds_alternative<SiteReading>(made));
        SiteRegisterDialog withOther(sites.root(), {pathFromEngine(std::get<SiteReading>(made).folder)});
        QCOMPARE(shownNames(withOther).first(), QStringLiteral("Офис на Мира"));
        QCOMPARE(withOther.model()->siteCount(), 5);
    }

    void refreshShowsSitesAddedMeanwhile()
    {
        SitesFolder sites;
        SiteRegisterDialog dialog(sites.root(), {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        chooseRow(dialog, rowNamed(dialog, QStringLiteral("Магазин «Ромашка»")));
        sites.add(site("Аптека", "ул. Мира, 3", "", "79000000001", 0, "", 0, "", FirmwareVariant::Discrete8));
        QCOMPARE(shownNames(dialog), kEveryName);
        QTest::mouseClick(dialog.refreshButton(), Qt::LeftButton);
        QCOMPARE(shownNames(dialog), QStringList{"Аптека"} + kEveryName);
        QCOMPARE(dialog.countLabel()->text(), QStringLiteral("Объектов: 5"));
        // The site chosen before stays chosen.
        QCOMPARE(dialog.table()->currentIndex().row(), rowNamed(dialog, QStringLiteral("Магазин «Ромашка»")));
        sites.add(site("Баня", "", "", "79000000002", 0, "", 0, "", FirmwareVariant::Discrete8));
        QTest::keyClick(dialog.searchField(), Qt::Key_F5);
        QCOMPARE(dialog.model()->siteCount(), 6);
        QCOMPARE(rowNamed(dialog, QStringLiteral("Баня")), 1);
    }

    void newFolderAndClose()
    {
        SitesFolder sites;
        {
            SiteRegisterDialog dialog(sites.root(), {});
            QTest::mouseClick(dialog.newButton(), Qt::LeftButton);
            QVERIFY(dialog.choice());
            QCOMPARE(int(dialog.choice()->action), int(RegisterChoice::Action::New));
        }
        {
            SiteRegisterDialog dialog(sites.root(), {});
            QStringList opened;
            dialog.setFolderOpener([&](const QString& folder) { opened << folder; });
            chooseRow(dialog, rowNamed(dialog, QStringLiteral("Дача Петровых")));
            QTest::mouseClick(dialog.folderButton(), Qt::LeftButton);
            QCOMPARE(opened.size(), 1);
            QCOMPARE(absolutePath(opened[0]), absolutePath(sites.folder("Дача Петровых")));
            QVERIFY(!dialog.choice()); // the dialog stays open
        }
        {
            SiteRegisterDialog dialog(sites.root(), {});
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QTest::keyClick(dialog.searchField(), Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
            QVERIFY(!dialog.choice());
        }
    }

    // A laptop's 1366 x 768 at a scale factor of 1.25 leaves 1092 x 614
    // pixels of the program's, less a taskbar: the register fits, a damaged
    // site's reason shown too, and no caption is cut short.
    void fitsALaptopScreenAtScaleOnePointTwoFive()
    {
        SitesFolder sites;
        SiteRegisterDialog dialog(sites.root(), {sites.folder("Дача Петровых")});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        chooseRow(dialog, rowNamed(dialog, QStringLiteral("Гараж Смирнова")));
        QApplication::processEvents();
        const QSize size = dialog.frameGeometry().size();
        QVERIFY2(size.width() <= 1092 && size.height() <= 574,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            if (label->isVisible() && !label->wordWrap())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        // The labels below the table do not cover it.
        QVERIFY(dialog.table()->geometry().bottom() < dialog.countLabel()->geometry().top());
    }

    void aSitesFolderNotMadeYet()
    {
        TempFolder parent;
        SiteRegisterDialog dialog(pathFromEngine(utf8Path(parent / "Объекты")), {});
        QCOMPARE(dialog.model()->rowCount(), 0);
        QCOMPARE(dialog.countLabel()->text(),
                 QStringLiteral("Папки объектов ещё нет: она появится, когда будет сохранён первый объект."));
        QVERIFY(!dialog.openButton()->isEnabled());
        QVERIFY(!dialog.folderButton()->isEnabled());
        TempFolder empty;
        SiteRegisterDialog none(pathFromEngine(utf8Path(empty.path())), {});
        QCOMPARE(none.countLabel()->text(),
                 QStringLiteral("Объектов пока нет: сохраните первый объект или создайте новый."));
    }

    // «Последняя проверка»: when, and whether the chip matched; empty for a site never checked.
    void showsEachSitesLastCheck()
    {
        SitesFolder sites;
        SiteRecord checked =
            site("Баня", "ул. Озёрная, 1", "", "79101234000", 0, "", 0, "", FirmwareVariant::Discrete8);
        checked.history = velmora::testing::sampleHistory(); // the last check differs
        sites.add(checked);
        SiteRecord matched = checked;
        matched.texts.name = "Беседка";
        matched.history = {velmora::testing::samplePreparation(),
                           velmora::testing::sampleCheck(velmora::testing::sampleMatch())};
        sites.add(matched);
        // A recent site, in bold, whose chip was read for its EEPROM alone.
        SiteRecord eepromOnly = matched;
        eepromOnly.texts.name = "Веранда";
        CheckFindings alone = velmora::testing::sampleMatch();
        alone.chip.reset();
        alone.programNotCompared = CheckFindings::NotCompared::ReadBackHasNoProgram;
        eepromOnly.history = {velmora::testing::samplePreparation(), velmora::testing::sampleCheck(alone)};
        const QString recent = sites.add(eepromOnly);
        SiteRegisterDialog dialog(sites.root(), {recent});
        const QString when = QDateTime::fromString(QStringLiteral("2027-01-10T09:05:00Z"), Qt::ISODate)
                                 .toLocalTime()
                                 .toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        const auto lastCheck = [&dialog](const char* name) {
            return rowTexts(dialog, rowNamed(dialog, QString::fromUtf8(name)))
                .value(SiteRegisterModel::LastCheckColumn);
        };
        QCOMPARE(lastCheck("Баня"), when + QStringLiteral(" — не совпадает"));
        QCOMPARE(lastCheck("Беседка"), when + QStringLiteral(" — совпадает"));
        QCOMPARE(lastCheck("Дача Петровых"), QString());
        const QString partly = when + QStringLiteral(" — совпадает (только EEPROM)");
        QCOMPARE(lastCheck("Веранда"), partly);
        // Whole in its column, in the bold of a recent site.
        QFont bold = dialog.table()->font();
        bold.setBold(true);
        QVERIFY(QFontMetrics(bold).horizontalAdvance(partly) <
                dialog.table()->columnWidth(SiteRegisterModel::LastCheckColumn));
    }

    // «Экспорт…»: the register as a table where the user saves it, said below the list.
    void exportsTheRegisterAsATable()
    {
        SitesFolder sites;
        TempFolder out;
        const QString table = pathFromEngine(utf8Path(out / "объекты.csv"));
        SiteRegisterDialog dialog(sites.root(), {});
        FakeDialogs dialogs;
        dialog.setDialogs(&dialogs);
        dialogs.fileNames << table;
        QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
        QCOMPARE(dialogs.titles, QStringList{"csv save"});
        QVERIFY2(dialogs.proposals.value(0).endsWith(QStringLiteral("/Объекты_%1.csv").arg(isoDateToday())),
                 qPrintable(dialogs.proposals.value(0)));
        const std::string written = velmora::testing::readFile(out / "объекты.csv");
        QVERIFY2(written.rfind("\xEF\xBB\xBF\xD0\x9E\xD0\xB1\xD1\x8A\xD0\xB5\xD0\xBA\xD1\x82;", 0) == 0,
                 written.substr(0, 40).c_str()); // a byte-order mark, then «Объект;»
        QVERIFY(written.find("Склад на Лесной") != std::string::npos);
        QVERIFY(dialog.transferLabel()->isVisible() || !dialog.isVisible());
        QCOMPARE(dialog.transferLabel()->text(),
                 QStringLiteral("Таблица объектов сохранена (объектов: 4): ") + QDir::toNativeSeparators(table));
        // Cancelled: nothing written, nothing said anew.
        QTest::mouseClick(dialog.exportButton(), Qt::LeftButton);
        QCOMPARE(dialogs.warnings, QStringList());
    }

    // «Импорт…»: a site a row, from a template when the sites folder has
    // any; a table with an error makes none, and says where.
    void importsSitesFromATable_data()
    {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<bool>("withTemplate");
        QTest::addColumn<QString>("refusal"); // empty: imported
        const QByteArray good =
            "\xEF\xBB\xBFОбъект;Адрес\r\nДача Новикова;ул. Новая, 1\r\nДача Орловой;ул. Новая, 3\r\n";
        QTest::newRow("two sites from the defaults") << good << false << QString();
        QTest::newRow("two sites from a template") << good << true << QString();
        QTest::newRow("a row with a field too many")
            << QByteArray("Объект;Адрес\r\nДача Новикова;ул. Новая, 1\r\nДача Орловой;ул. Новая;3\r\n") << false
            << "• Строка 3: полей в строке 3, а столбцов в заголовке 2.";
        QTest::newRow("a site there already") << QByteArray("Объект\r\nДача Петровых\r\n") << false
                                              << "• Строка 2, столбец 1: объект «Дача Петровых» уже есть в папке "
                                                 "объектов.";
    }

    void importsSitesFromATable()
    {
        QFETCH(QByteArray, table);
        QFETCH(bool, withTemplate);
        QFETCH(QString, refusal);
        SitesFolder sites;
        if (withTemplate) {
            SiteTemplate dacha;
            dacha.name = "Дача";
            dacha.variant = FirmwareVariant::Discrete6Thermometers1;
            QVERIFY(std::holds_alternative<std::string>(saveTemplate(enginePath(sites.root()), dacha, false)));
        }
        TempFolder in;
        velmora::testing::writeFile(in / "дома.csv", table.toStdString());
        SiteRegisterDialog dialog(sites.root(), {});
        FakeDialogs dialogs;
        dialog.setDialogs(&dialogs);
        dialogs.fileNames << pathFromEngine(utf8Path(in / "дома.csv"));
        dialogs.newSiteAnswers << NewSiteStart{0};
        QTest::mouseClick(dialog.importButton(), Qt::LeftButton);
        QCOMPARE(dialogs.newSiteOffers.size(), withTemplate ? 1 : 0);
        if (!refusal.isEmpty()) {
            QCOMPARE(dialogs.warnings.size(), 1);
            QVERIFY2(dialogs.warnings.first().startsWith(QStringLiteral("Объекты не созданы: в таблице есть ошибки.")),
                     qPrintable(dialogs.warnings.first()));
            QVERIFY2(dialogs.warnings.first().contains(QLatin1Char('\n') + refusal + QLatin1Char('\n')),
                     qPrintable(dialogs.warnings.first()));
            QCOMPARE(shownNames(dialog), kEveryName);
            QVERIFY(dialog.transferLabel()->text().isEmpty());
            return;
        }
        QVERIFY2(dialogs.warnings.isEmpty(), qPrintable(dialogs.warnings.join('\n')));
        QCOMPARE(dialog.transferLabel()->text(),
                 QStringLiteral("Создано объектов: 2, из таблицы ") +
                     QDir::toNativeSeparators(pathFromEngine(utf8Path(in / "дома.csv"))));
        QVERIFY(shownNames(dialog).contains(QStringLiteral("Дача Новикова")));
        QVERIFY(shownNames(dialog).contains(QStringLiteral("Дача Орловой")));
        const QStringList orlova = rowTexts(dialog, rowNamed(dialog, QStringLiteral("Дача Орловой")));
        QCOMPARE(orlova.value(SiteRegisterModel::AddressColumn), QStringLiteral("ул. Новая, 3"));
        QCOMPARE(orlova.value(SiteRegisterModel::VariantColumn),
                 withTemplate ? QStringLiteral("6+1") : QStringLiteral("8"));
    }
};

QTEST_MAIN(SiteRegisterDialogTest)
#include "site_register_dialog_test.moc"
