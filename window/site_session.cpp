#include "window/site_session.h"

#include "window/local_path.h"

namespace velmora {

QString SiteSession::folder() const
{
    return reading_ ? pathFromEngine(reading_->folder) : QString();
}

QString SiteSession::name() const
{
    return QString::fromStdString(details_.texts.name);
}

void SiteSession::startNew(const SiteDetails& details)
{
    details_ = details;
    startTexts_ = details.texts;
    firmware_.reset();
    reading_.reset();
    emit Changed();
}

void SiteSession::takeReading(SiteReading reading)
{
    details_ = {reading.record.texts, reading.record.variant};
    firmware_ = reading.record.firmware;
    reading_ = std::move(reading);
    emit Changed();
}

void SiteSession::setDetails(const SiteDetails& details)
{
    if (details == details_)
        return;
    details_ = details;
    emit Changed();
}

void SiteSession::setName(const QString& name)
{
    SiteDetails details = details_;
    details.texts.name = name.toStdString();
    setDetails(details);
}

void SiteSession::setVariant(FirmwareVariant variant)
{
    SiteDetails details = details_;
    details.variant = variant;
    setDetails(details);
}

void SiteSession::setFirmware(const DeliveredFirmware& firmware)
{
    if (firmware_ == firmware)
        return;
    firmware_ = firmware;
    emit Changed();
}

SiteRecord SiteSession::record(const Configuration& settings, const SiteReading* onDisk) const
{
    SiteRecord record;
    record.texts = details_.texts;
    record.variant = details_.variant;
    record.settings = settings;
    record.firmware = firmware_;
    if (const SiteReading* latest = onDisk ? onDisk : (reading_ ? &*reading_ : nullptr)) {
        record.created = latest->record.created;
        record.changed = latest->record.changed;
        record.history = latest->record.history;
    }
    return record;
}

bool onlyHistoryDiffers(const SiteRecord& a, const SiteRecord& b)
{
    SiteRecord same = b;
    same.history = a.history;
    same.changed = a.changed;
    return same == a;
}

void SiteSession::takeHistoryFrom(SiteReading written)
{
    if (!reading_ || !onlyHistoryDiffers(reading_->record, written.record))
        return;
    reading_ = std::move(written);
    emit Changed();
}

bool SiteSession::isSite() const
{
    return reading_ || details_.texts != SiteTexts{};
}

bool SiteSession::detailsChanged() const
{
    if (!reading_)
        return details_.texts != startTexts_;
    const SiteRecord& read = reading_->record;
    return details_ != SiteDetails{read.texts, read.variant} || firmware_ != read.firmware;
}

bool SiteSession::settingsDifferFromRecord(const Configuration& settings) const
{
    return reading_ && settings != reading_->record.settings;
}

} // namespace velmora
