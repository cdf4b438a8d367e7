#include "sites/site_record.h"

namespace velmora {

const SiteTextRow& siteTextRow(SiteText text)
{
    for (const SiteTextRow& row : kSiteTextTable)
        if (row.text == text)
            return row;
    return kSiteTextTable[0];
}

const std::string& siteText(const SiteTexts& texts, SiteText text, int index)
{
    switch (text) {
    case SiteText::Name:
        return texts.name;
    case SiteText::Address:
        return texts.address;
    case SiteText::Customer:
        return texts.customer;
    case SiteText::Contact:
        return texts.contact;
    case SiteText::Notes:
        return texts.notes;
    case SiteText::ChannelName:
        return texts.channelNames.at(static_cast<std::size_t>(index));
    case SiteText::PhoneOwner:
        return texts.phoneOwners.at(static_cast<std::size_t>(index));
    }
    return texts.name;
}

std::string& siteText(SiteTexts& texts, SiteText text, int index)
{
    return const_cast<std::string&>(siteText(static_cast<const SiteTexts&>(texts), text, index));
}

SiteRecord newSiteRecord()
{
    return {};
}

} // namespace velmora
