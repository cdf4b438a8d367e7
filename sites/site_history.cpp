#include "sites/site_history.h"

#include <algorithm>

namespace velmora {
namespace {

const HistoryEntry* lastOf(const SiteHistory& history, HistoryAction action)
{
    const auto found = std::find_if(history.rbegin(), history.rend(),
                                    [action](const HistoryEntry& entry) { return entry.action == action; });
    return found == history.rend() ? nullptr : &*found;
}

} // namespace

const HistoryEntry* lastCheck(const SiteHistory& history)
{
    return lastOf(history, HistoryAction::Check);
}

const HistoryEntry* lastPreparation(const SiteHistory& history)
{
    return lastOf(history, HistoryAction::Preparation);
}

} // namespace velmora
