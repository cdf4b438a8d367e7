// The menu «Объект» through the dialogs seam: a new site that keeps nothing
// of the one before (the trial's case: site 1's numbers never reach site 2),
// the site's details, saving its record, the register, templates, and what
// counts as unsaved once the window works on a site.
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

#include "files/file_sha256.h"
#include "hex/eeprom_output.h"
#include "sites/template_store.h"
#include "tests/support/firmware_fixtures.h"
#include "tests/support/retype.h"
#include "tests/window/site_fixture.h"
#include "window/file_names.h"
#include "window/numeric_field.h"

using namespace velmora;
using velmora::testing::retype;

namespace {

const QString kNewSiteTitle = QStringLiteral("Сохранение нового объекта: название и сведения");

SiteDetails detailsOf(const SiteRecord& record)
{
    return {record.texts, record.variant};
}

} // namespace

class SiteCommandsTest : public QObject, protected SiteFixture {
    Q_OBJECT

private:
    // Opens site 1 as the register would; its folder.
    QString openFirstSite()
    {
        const QString folder = makeSite(firstSite());
        window->siteActions().openSite(folder);
        return folder;
    }

private slots:
    void init() { startWithOwnSitesFolder(); }
    void cleanup() { stopWindow(); }

    void anOpenedSiteFillsTheWindow()
    {
        const QString folder = openFirstSite();
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(shownSettings(), firstSite().settings);
        QCOMPARE(shownTitle(), QStringLiteral("Дача Петровых — ") + kCaption);
        QVERIFY(!window->isWindowModified());
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Объект открыт: ") + QDir::toNativeSeparators(folder));
        QCOMPARE(window->siteActions().recentSites(), QStringList{folder});

        // «Объект…» offers the site's details; the sheet its name and variant.
        press("F2");
        QCOMPARE(dialogs->siteDetailsOffers, QList<SiteDetails>{detailsOf(firstSite())});
        // Beside their owners, the numbers the fields hold.
        QCOMPARE(dialogs->siteDetailsPhones.value(0).at(0), QStringLiteral("79101234510"));
        QCOMPARE(dialogs->siteDetailsPhones.value(0).at(9), QStringLiteral("79101234519"));
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->siteOffers, QStringList{QStringLiteral("Дача Петровых")});
        QCOMPARE(dialogs->variantOffers, QList<FirmwareVariant>{FirmwareVariant::Discrete5Thermometers2});
    }

    // The labels where the installer works: each row's controls and each
    // number's field name their channel and owner in the tooltip, before
    // what is wrong with the number; the lists of wrong numbers name them too.
    void theLabelsAreInTheRowsTooltips()
    {
        openFirstSite();
        for (QWidget* control :
             {static_cast<QWidget*>(channels()->rowLabel(4)), static_cast<QWidget*>(channels()->delayField(4)),
              static_cast<QWidget*>(channels()->secondsLabel(4)), static_cast<QWidget*>(channels()->contactBox(4)),
              static_cast<QWidget*>(channels()->purposeBox(4))})
            QCOMPARE(control->toolTip(), QStringLiteral("Канал 5: Протечка, ванная"));
        QCOMPARE(channels()->delayField(2)->toolTip(), QString());
        QCOMPARE(phones()->phoneField(0)->toolTip(), QStringLiteral("Номер 1: Петров — муж"));
        QCOMPARE(phones()->phoneField(3)->toolTip(), QString());

        retype(phones()->phoneField(2), QStringLiteral("89101234567"));
        QCOMPARE(phones()->phoneField(2)->toolTip(),
                 QStringLiteral("Номер 3: Сосед\nНомер 3 записан без кода страны: сигнализации нужен номер с 7 — "
                                "79101234567."));
        retype(phones()->phoneField(1), QStringLiteral("7916"));
        QVERIFY2(phones()->phoneField(1)->toolTip().startsWith(
                     QStringLiteral("Номер 2: Петрова — жена\nНомер 2: 4 цифры из 11.\n")),
                 qPrintable(phones()->phoneField(1)->toolTip()));
        QCOMPARE(window->statusLine().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Ошибка: номер 2 (Петрова — жена) неверный. "
                                "Внимание: номер 3 (Сосед) записан без кода страны 7."));
        press("Ctrl+S");
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY2(dialogs->warnings.first().startsWith(QStringLiteral(
                     "Файл не записан: в списке есть неверные номера.\nНомер 2 (Петрова — жена): 4 цифры из 11")),
                 qPrintable(dialogs->warnings.first()));
    }

    // The trial's case: after site 1, Ctrl+N leaves nothing of it anywhere.
    void aNewSiteKeepsNothingOfTheSiteBefore()
    {
        openFirstSite();
        const QString firmware = pathOf(QStringLiteral("Velmora_5ch_2ds_pwr_v1.hex"));
        writeFile(firmware, QByteArray::fromStdString(velmora::testing::kFirmware));
        // A copy for site 1, so that the window has a copy's name and the site a firmware.
        dialogs->fileNames << firmware << pathOf(QStringLiteral("Velmora_5ch_2ds_pwr_v1_Дача_Петровых.hex"));
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QVERIFY(window->isWindowModified()); // the site's firmware changed: not in its record yet

        dialogs->unsavedAnswer = UserDialogs::UnsavedChanges::Discard;
        press("Ctrl+N");
        QCOMPARE(dialogs->unsavedQuestions,
                 QStringList{QStringLiteral("Объект «Дача Петровых» изменён и не сохранён.\n\nСохранить изменения?")});
        // Every setting the default, every number the placeholder: none of site 1's.
        QCOMPARE(shownSettings(), Configuration{});
        for (int i = 0; i < kPhoneCount; ++i)
            QCOMPARE(phones()->phoneField(i)->text(), QStringLiteral("79160000000"));
        QCOMPARE(window->site().details(), SiteDetails{});
        QVERIFY(!window->site().firmware());
        QVERIFY(!window->site().hasFolder());
        QCOMPARE(shownTitle(), kCaption);
        QVERIFY(!window->isWindowModified());
        for (int channel = 0; channel < kChannelCount; ++channel)
            QCOMPARE(channels()->delayField(channel)->toolTip(), QString());
        QVERIFY(!phones()->phoneField(0)->toolTip().contains(QStringLiteral("Петров")));
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Новый объект: все настройки по умолчанию."));

        // Nor in any dialog: the details, the sheet, the copy's and the lines' names.
        press("F2");
        QCOMPARE(dialogs->siteDetailsOffers.last(), SiteDetails{});
        dialogs->siteAnswers << QString();
        dialogs->fileNames << QString();
        QTest::mouseClick(window->sheetButton(), Qt::LeftButton);
        QCOMPARE(dialogs->siteOffers.last(), QString());
        QCOMPARE(dialogs->variantOffers.last(), FirmwareVariant::Discrete8);
        QCOMPARE(QDir(dialogs->proposals.last()).dirName(), offeredSheetName(QString()));
        dialogs->fileNames << firmware << QString();
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QCOMPARE(dialogs->suggestions.last(), offeredFirmwareCopy(firmware, QString()));
        QVERIFY(!dialogs->suggestions.last().contains(QStringLiteral("Петров")));
        dialogs->fileNames << QString();
        press("Ctrl+S");
        QCOMPARE(QDir(dialogs->proposals.last()).dirName(), QStringLiteral("Config_EEPROM_Velmora.txt"));
        // Nor in the comparison, which compares with the defaults.
        const QString plan = pathOf(QStringLiteral("plan.txt"));
        writeFile(plan, QByteArray::fromStdString(update(Configuration{}).lines.fileBytes()));
        dialogs->fileNames << plan;
        QTest::mouseClick(window->comparisonButton(), Qt::LeftButton);
        QVERIFY(dialogs->comparisons.last().rows.isEmpty());
    }

    void aNewSiteWaitsForTheUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("started");
        QTest::newRow("cancel") << int(UserDialogs::UnsavedChanges::Cancel) << false;
        QTest::newRow("do not save") << int(UserDialogs::UnsavedChanges::Discard) << true;
    }

    void aNewSiteWaitsForTheUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, started);
        const QString folder = openFirstSite();
        retype(channels()->delayField(0), QStringLiteral("33"));
        dialogs->unsavedAnswer = static_cast<UserDialogs::UnsavedChanges>(answer);
        press("Ctrl+N");
        QCOMPARE(dialogs->unsavedQuestions.size(), 1);
        QCOMPARE(channels()->delayField(0)->text(), started ? QStringLiteral("20") : QStringLiteral("33"));
        QCOMPARE(window->site().hasFolder(), !started);
        QCOMPARE(recordIn(folder).settings, firstSite().settings); // never written
    }

    // A new site without a name asks for it once, when it is first saved;
    // then it is saved in place.
    void aNewSiteIsNamedOnceThenSavedInItsFolder()
    {
        retype(phones()->phoneField(0), QStringLiteral("79101234567"));
        SiteDetails named;
        named.texts.name = "Склад Сидорова";
        named.texts.phoneOwners[0] = "Сидоров";
        named.texts.channelNames[1] = "Ворота";
        // A name left blank in the question is asked for again, with what was typed.
        SiteDetails unnamed = named;
        unnamed.texts.name = " ";
        dialogs->siteDetailsAnswers << unnamed << named;
        press("Ctrl+Shift+S");
        QVERIFY2(dialogs->warnings.size() == 1 && dialogs->warnings.first().startsWith(QStringLiteral(
                                                      "Объект не сохранён.\n\nНазвание объекта: не заполнено.")),
                 qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->siteDetailsTitles, (QStringList{kNewSiteTitle, kNewSiteTitle}));
        unnamed.texts.name.clear(); // offered trimmed
        QCOMPARE(dialogs->siteDetailsOffers, (QList<SiteDetails>{SiteDetails{}, unnamed}));
        const QString folder = QDir(root()).filePath(QStringLiteral("Склад Сидорова"));
        QCOMPARE(window->site().folder(), folder);
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Объект сохранён: ") + QDir::toNativeSeparators(folder));
        QCOMPARE(shownTitle(), QStringLiteral("Склад Сидорова — ") + kCaption);
        QVERIFY(!window->isWindowModified());
        SiteRecord written = recordIn(folder);
        QCOMPARE(written.texts, named.texts);
        QCOMPARE(written.settings, shownSettings());
        QVERIFY(!written.created.empty());

        // The next save asks nothing and writes over the record.
        retype(channels()->delayField(3), QStringLiteral("7"));
        QVERIFY(window->isWindowModified());
        press("Ctrl+Shift+S");
        QCOMPARE(dialogs->siteDetailsTitles.size(), 2);
        QVERIFY(!window->isWindowModified());
        written = recordIn(folder);
        QCOMPARE(written.settings.channels.triggerDelay[3], 7);
        QCOMPARE(QDir(root()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("Склад Сидорова")});
        // Opened again under the system's separators ("Open with" under Windows), it is one recent site.
        QCOMPARE(window->siteActions().recentSites(), QStringList{folder});
        window->siteActions().open(QDir::toNativeSeparators(folder) + QDir::separator());
        QCOMPARE(window->site().folder(), folder);
        QCOMPARE(window->siteActions().recentSites(), QStringList{folder});
    }

    // A site named in «Объект…» is not asked its name again when it is saved.
    void aSiteNamedInItsDetailsIsSavedWithoutAsking()
    {
        SiteDetails details;
        details.texts.name = "  Гараж Кузнецова ";
        details.texts.address = "ул. Лесная, 3";
        dialogs->siteDetailsAnswers << details;
        press("F2");
        QCOMPARE(dialogs->siteDetailsTitles, QStringList{QStringLiteral("Объект")});
        QCOMPARE(window->site().name(), QStringLiteral("Гараж Кузнецова")); // trimmed
        QCOMPARE(shownTitle(), QStringLiteral("Гараж Кузнецова* — ") + kCaption);
        press("Ctrl+Shift+S");
        QCOMPARE(dialogs->siteDetailsTitles.size(), 1);
        QCOMPARE(recordIn(QDir(root()).filePath(QStringLiteral("Гараж Кузнецова"))).texts.address, "ул. Лесная, 3");
        QVERIFY(!window->isWindowModified());
    }

    void numbersThatCannotBeWrittenAreRefusedBeforeAnythingIsAsked()
    {
        retype(phones()->phoneField(4), QStringLiteral("7916"));
        press("Ctrl+Shift+S");
        QCOMPARE(dialogs->warnings.size(), 1);
        QVERIFY2(dialogs->warnings.first().startsWith(
                     QStringLiteral("Объект не сохранён: в списке есть неверные номера.\nНомер 5: 4 цифры из 11")),
                 qPrintable(dialogs->warnings.first()));
        QVERIFY(dialogs->siteDetailsTitles.isEmpty());
        QVERIFY(!QDir(root()).exists());
    }

    // The texts and labels are part of what is saved: a change to them is
    // unsaved until the record holds it, and typed back it is none.
    void theSiteTextsAreUnsavedChanges()
    {
        const QString folder = openFirstSite();
        SiteDetails changed = detailsOf(firstSite());
        changed.texts.phoneOwners[3] = "Дочь";
        dialogs->siteDetailsAnswers << changed << detailsOf(firstSite()) << changed;
        press("F2");
        QVERIFY(window->isWindowModified());
        QCOMPARE(shownTitle(), QStringLiteral("Дача Петровых* — ") + kCaption);
        press("F2");
        QVERIFY(!window->isWindowModified());
        press("F2");

        // Closing asks, and «Сохранить» writes the site's record.
        dialogs->unsavedAnswer = UserDialogs::UnsavedChanges::Save;
        window->close();
        QCoreApplication::processEvents();
        QVERIFY(!window->isVisible());
        QCOMPARE(dialogs->unsavedQuestions,
                 QStringList{QStringLiteral("Объект «Дача Петровых» изменён и не сохранён.\n\nСохранить изменения?")});
        QCOMPARE(recordIn(folder).texts.phoneOwners[3], "Дочь");
    }

    // A HEX file's settings into a site keep its words; the file's name gives the variant.
    void loadingAHexFileIntoASiteKeepsItsTexts()
    {
        const QString folder = openFirstSite();
        const QString file = pathOf(QStringLiteral("Velmora_5ch_2ds_pwr_v1_Дача.hex"));
        writeFile(file, QByteArray::fromStdString(update(Configuration{}).lines.fileBytes()));
        window->fileActions().loadSettingsFrom(file);
        QCOMPARE(shownSettings(), Configuration{});
        QCOMPARE(window->site().details().texts, firstSite().texts);
        QCOMPARE(window->site().details().variant, FirmwareVariant::Discrete5Thermometers2);
        QCOMPARE(window->site().folder(), folder);
        QCOMPARE(shownTitle(), QStringLiteral("Дача Петровых* — ") + kCaption); // the record holds other settings
    }

    // A firmware copy is named after the site, which records the delivered file.
    void aFirmwareCopyIsNamedAfterTheSiteAndRecorded()
    {
        openFirstSite();
        const QString firmware = pathOf(QStringLiteral("Velmora_5ch_2ds_pwr_v1.hex"));
        writeFile(firmware, QByteArray::fromStdString(velmora::testing::kFirmware));
        const QString copy = pathOf(QStringLiteral("copy.hex"));
        dialogs->fileNames << firmware << copy;
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        QCOMPARE(dialogs->suggestions, QStringList{pathOf(QStringLiteral("Velmora_5ch_2ds_pwr_v1_Дача_Петровых.hex"))});
        QCOMPARE(window->site().firmware(),
                 (DeliveredFirmware{"Velmora_5ch_2ds_pwr_v1.hex", sha256Of(velmora::testing::kFirmware)}));
        QCOMPARE(window->site().details().variant, FirmwareVariant::Discrete5Thermometers2);
        QVERIFY(window->isWindowModified());
        // The mark comes with its reason.
        QCOMPARE(dialogs->informations.size(), 1);
        QVERIFY2(dialogs->informations.last().endsWith(QStringLiteral(
                     "Объект запомнил исходный файл прошивки Velmora_5ch_2ds_pwr_v1.hex. Сохраните объект "
                     "(Ctrl+Shift+S), чтобы это осталось в его записи.")),
                 qPrintable(dialogs->informations.last()));
        press("Ctrl+Shift+S");
        QVERIFY(!window->isWindowModified());
        QCOMPARE(recordIn(window->site().folder()).firmware, window->site().firmware());

        // The same firmware again: nothing new for the site, nothing said of it.
        dialogs->fileNames << firmware << copy;
        dialogs->continueAnswer = true;
        QTest::mouseClick(window->firmwareButton(), Qt::LeftButton);
        QVERIFY(!window->isWindowModified());
        QVERIFY(!dialogs->informations.last().contains(QStringLiteral("Объект запомнил")));
    }

    void theRegisterOpensASiteOrStartsANewOne()
    {
        const QString first = makeSite(firstSite());
        SiteRecord second = newSiteRecord();
        second.texts.name = "Гараж";
        const QString garage = makeSite(second);
        window->siteActions().openSite(garage);

        dialogs->registerAnswers << RegisterChoice{RegisterChoice::Action::Open, first};
        press("Ctrl+Shift+O");
        QCOMPARE(dialogs->registerRoots, QStringList{root()});
        QCOMPARE(dialogs->registerRecents, QList<QStringList>{QStringList{garage}});
        QCOMPARE(window->site().folder(), first);
        QCOMPARE(shownSettings(), firstSite().settings);

        dialogs->registerAnswers << RegisterChoice{RegisterChoice::Action::New, QString()};
        press("Ctrl+Shift+O");
        QCOMPARE(dialogs->registerRecents.last(), (QStringList{first, garage}));
        QVERIFY(!window->site().hasFolder());
        QCOMPARE(shownSettings(), Configuration{});

        // Closed without a choice: nothing changes.
        window->siteActions().openSite(first);
        press("Ctrl+Shift+O");
        QCOMPARE(window->site().folder(), first);
    }

    void aTemplateKeepsTheSettingsAndANewSiteStartsFromIt()
    {
        openFirstSite();
        dialogs->templateNameAnswers << QStringLiteral("Дача, 2 термометра");
        window->siteActions().saveAsTemplate();
        QVERIFY2(dialogs->warnings.isEmpty(), qPrintable(dialogs->warnings.join('\n')));
        const std::vector<TemplateEntry> kept = listTemplates(enginePath(root()));
        QCOMPARE(kept.size(), std::size_t{1});
        QVERIFY(kept.front().siteTemplate);
        QCOMPARE(kept.front().siteTemplate->name, "Дача, 2 термометра");
        QVERIFY(
            window->statusBar()->currentMessage().startsWith(QStringLiteral("Шаблон «Дача, 2 термометра» сохранён: ")));

        // The same name again replaces it only when the user says so.
        retype(channels()->delayField(0), QStringLiteral("44"));
        dialogs->templateNameAnswers << QStringLiteral("Дача, 2 термометра");
        dialogs->replaceAnswer = false;
        window->siteActions().saveAsTemplate();
        QCOMPARE(
            dialogs->replaceQuestions,
            QStringList{QStringLiteral("Шаблон «Дача, 2 термометра» уже есть в папке объектов.\n\nЗаменить его?")});
        QCOMPARE(listTemplates(enginePath(root())).front().siteTemplate->settings.channels.triggerDelay[0], 20);

        // Ctrl+N offers the defaults and the template; from it, its settings
        // and channel names, no numbers, no site texts.
        dialogs->unsavedAnswer = UserDialogs::UnsavedChanges::Discard;
        dialogs->newSiteAnswers << NewSiteStart{0};
        press("Ctrl+N");
        QCOMPARE(dialogs->newSiteOffers, QList<QStringList>{QStringList{QStringLiteral("Дача, 2 термометра")}});
        Configuration expected = firstSite().settings;
        expected.phones.phones = PhoneSettings{}.phones;
        QCOMPARE(shownSettings(), expected);
        QCOMPARE(window->site().details().texts.channelNames, firstSite().texts.channelNames);
        QCOMPARE(window->site().details().texts.phoneOwners, SiteTexts{}.phoneOwners);
        QCOMPARE(window->site().details().texts.name, std::string());
        QCOMPARE(window->site().details().variant, FirmwareVariant::Discrete5Thermometers2);
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Новый объект по шаблону «Дача, 2 термометра»."));
        QCOMPARE(shownTitle(), kCaption); // nothing typed since it started
        QVERIFY(!window->isWindowModified());

        // Cancelled at the question: the window as it was.
        press("Ctrl+Shift+S"); // cancelled at the name
        dialogs->newSiteAnswers << std::nullopt;
        press("Ctrl+N");
        QCOMPARE(window->site().details().texts.channelNames, firstSite().texts.channelNames);
    }

    // The menu «Объект» holds every command; its recent sites open in one step.
    void theRecentSitesAreOneStepAway()
    {
        QMenu* menu = window->menuBar()->actions().value(0)->menu();
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("&Объект"));
        QStringList captions;
        QMenu* recent = nullptr;
        for (QAction* action : menu->actions()) {
            captions << action->text() + (action->shortcut().isEmpty()
                                              ? QString()
                                              : QLatin1Char('\t') + action->shortcut().toString());
            if (action->menu())
                recent = action->menu();
        }
        QCOMPARE(
            captions,
            (QStringList{QStringLiteral("&Новый объект\tCtrl+N"), QStringLiteral("&Объекты…\tCtrl+Shift+O"),
                         QStringLiteral("Объ&ект…\tF2"), QStringLiteral("&Сохранить объект\tCtrl+Shift+S"),
                         QStringLiteral("Сохранить как &шаблон…"), QStringLiteral("Под&готовить объект…\tCtrl+Shift+P"),
                         QStringLiteral("Про&верить…\tCtrl+Shift+K"), QStringLiteral("Не&давние объекты"), QString(),
                         QStringLiteral("&Папка объектов…")}));
        QVERIFY(recent);
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 1);
        QVERIFY(!recent->actions().first()->isEnabled()); // «Нет недавних объектов»

        const QString first = openFirstSite();
        SiteRecord second = newSiteRecord();
        second.texts.name = "Гараж";
        window->siteActions().openSite(makeSite(second));
        emit recent->aboutToShow();
        QCOMPARE(recent->actions().size(), 2);
        QCOMPARE(recent->actions().at(1)->text(), QStringLiteral("&2 Дача Петровых"));
        recent->actions().at(1)->trigger();
        QCOMPARE(window->site().folder(), first);
    }

    void theSitesFolderIsChosenForTheWindowAndTheTool()
    {
        const QString other = pathOf(QStringLiteral("Общая папка"));
        dialogs->sitesFolderAnswers << other;
        window->siteActions().chooseSitesFolder();
        QCOMPARE(QString::fromStdString(sitesRoot()), other);
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("Папка объектов: ") + QDir::toNativeSeparators(other));
        press("Ctrl+Shift+O");
        QCOMPARE(dialogs->registerRoots, QStringList{other});
    }
};

QTEST_MAIN(SiteCommandsTest)
#include "site_commands_test.moc"
