#pragma once

// The main window with a sites folder of its own (a temporary folder the
// window and the tool are told of, in the test program's own settings
// folder), and sites made on disk as another program would make them.

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <string>
#include <variant>

#include "sites/site_folder.h"
#include "sites/sites_root.h"
#include "tests/window/qt_files.h"
#include "tests/window/window_fixture.h"
#include "window/site_actions.h"
#include "window/site_session.h"

class SiteFixture : public WindowFixture {
protected:
    std::unique_ptr<QTemporaryDir> scratch;
    const QString kCaption = QStringLiteral("Конфигуратор EEPROM для GSM сигнализации www.velmora.example");

    QString root() const { return scratch->filePath(QStringLiteral("Объекты")); }
    QString pathOf(const QString& name) const { return scratch->filePath(name); }

    // A fresh sites folder, then the window, shown.
    void startWithOwnSitesFolder()
    {
        scratch = std::make_unique<QTemporaryDir>();
        QVERIFY(scratch->isValid());
        QVERIFY(!velmora::rememberSitesRoot(enginePath(root())));
        QCOMPARE(QString::fromStdString(velmora::sitesRoot()), root());
        // No recent sites, firmware or read-back folder of an earlier test.
        QSettings settings(QStringLiteral("Velmora"), QStringLiteral("configurator"));
        for (const char* key : {"recentSites", "firmwareFolder", "readBackFolder"})
            settings.remove(QString::fromUtf8(key));
        showStartedWindow();
    }

    void stopWindow()
    {
        if (window)
            dialogs->unsavedAnswer = velmora::UserDialogs::UnsavedChanges::Discard;
        closeWindow();
        scratch.reset();
    }

    // Site 1 of the trial: a customer's numbers, channel names and owners.
    static velmora::SiteRecord firstSite()
    {
        using namespace velmora;
        SiteRecord record = newSiteRecord();
        record.texts.name = "Дача Петровых";
        record.texts.address = "СНТ «Берёзка», участок 12";
        record.texts.customer = "Петров Иван";
        record.texts.contact = "79101112233";
        record.texts.notes = "Ключ у соседа\nСобака во дворе";
        record.texts.channelNames = {"Входная дверь", "Окно кухни", "", "", "Протечка, ванная", "", "", ""};
        record.texts.phoneOwners = {"Петров — муж", "Петрова — жена", "Сосед", "", "", "", "", "", "", ""};
        record.variant = FirmwareVariant::Discrete5Thermometers2;
        for (int i = 0; i < kPhoneCount; ++i)
            record.settings.phones.phones[static_cast<std::size_t>(i)] = "791012345" + std::to_string(10 + i);
        record.settings.phones.alarmRecipients = 3;
        record.settings.channels.triggerDelay[4] = 5;
        record.firmware = DeliveredFirmware{"Velmora_5ch_2ds_pwr_v1.hex", std::string(64, 'a')};
        return record;
    }

    // The site's folder, made under the sites folder as the tool's `site create`
    // makes it, with '/' between its names as the window writes it (the engine
    // joins with '\' under Windows).
    QString makeSite(const velmora::SiteRecord& record)
    {
        auto made = velmora::createSite(enginePath(root()), record);
        if (!std::holds_alternative<velmora::SiteReading>(made))
            return QString();
        return QDir::fromNativeSeparators(QString::fromStdString(std::get<velmora::SiteReading>(made).folder));
    }

    velmora::SiteRecord recordIn(const QString& folder)
    {
        auto read = velmora::readSite(enginePath(folder));
        if (!std::holds_alternative<velmora::SiteReading>(read))
            return {};
        return std::get<velmora::SiteReading>(read).record;
    }

    velmora::Configuration shownSettings() const { return {channels()->settings(), phones()->settings()}; }

    // The title as the window system shows it: "*" for the mark while unsaved.
    QString shownTitle() const { return window->windowHandle()->title(); }

    void press(const char* keys) { QTest::keySequence(window.get(), QKeySequence(QString::fromUtf8(keys))); }
};
