#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "settings/configuration.h"
#include "sites/site_folder.h"
#include "window/site_dialog_answers.h"

namespace velmora {

// The site the window works on, one at a time: its details (texts, labels
// and firmware variant), the delivered firmware its copies were made from,
// and its record as last read or written, by which a change is told from
// what the disk holds. A new site has no record yet, and no folder. The
// settings stay in the fields; the record the window would write takes
// them from there (record()).
// Whether two records differ in nothing but their history and their time of change.
bool onlyHistoryDiffers(const SiteRecord& a, const SiteRecord& b);

class SiteSession : public QObject {
    Q_OBJECT
public:
    const SiteDetails& details() const { return details_; }
    const std::optional<DeliveredFirmware>& firmware() const { return firmware_; }
    // The record as read from the site's folder or written there; none for a new site.
    const std::optional<SiteReading>& reading() const { return reading_; }
    bool hasFolder() const { return reading_.has_value(); }
    QString folder() const;
    // The site's name, as the title and the proposed file names give it.
    QString name() const;

    // A new site, with nothing of the one before: these details (a
    // template's channel names and variant, or none), no firmware, no folder.
    void startNew(const SiteDetails& details = {});
    // The site as its folder holds it now.
    void takeReading(SiteReading reading);
    // The record as an action on the site (a check) wrote it, which added to
    // its history alone: taken as the reading, the window's unsaved words
    // kept. A record that also differs otherwise from the one read (another
    // program changed it) is not taken: saving will then ask, seeing both.
    void takeHistoryFrom(SiteReading written);

    void setDetails(const SiteDetails& details);
    void setName(const QString& name);
    void setVariant(FirmwareVariant variant);
    void setFirmware(const DeliveredFirmware& firmware);

    // The record to write: the details, the firmware and `settings`, with
    // the times and the history of the record as the disk last gave it
    // (`onDisk`, else the reading): the history is the site's proof of what
    // was done to it, which other programs append to; the window never
    // writes a copy of its own.
    SiteRecord record(const Configuration& settings, const SiteReading* onDisk = nullptr) const;

    // Whether there is a site to keep: it has a folder, or some text.
    bool isSite() const;
    // Whether the site's own words differ from its record's: for a site with
    // a folder, the texts, labels, variant or firmware; for a new one, its
    // texts from those it started with (a template's channel names, or none;
    // its variant and firmware follow the files, as without a site).
    bool detailsChanged() const;
    // Whether `settings` differ from those of the site's record; false for a new site.
    bool settingsDifferFromRecord(const Configuration& settings) const;

signals:
    // Anything above changed: the title, the tooltips and the status line follow.
    void Changed();

private:
    SiteDetails details_;
    SiteTexts startTexts_; // a new site's, as it started
    std::optional<DeliveredFirmware> firmware_;
    std::optional<SiteReading> reading_;
};

} // namespace velmora
