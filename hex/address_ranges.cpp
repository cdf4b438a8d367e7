#include "hex/address_ranges.h"

#include <algorithm>
#include <iterator>

namespace velmora {

void AddressRanges::add(std::uint64_t start, std::uint64_t end,
                        const std::function<void(std::uint64_t, std::uint64_t)>& overlap)
{
    if (start >= end)
        return;
    auto next = ranges_.upper_bound(start);
    // Takes the ranges from `next` on that [start, end) touches or overlaps
    // into one, reporting the overlaps; gives back where the joined range ends.
    auto absorbFollowing = [&](std::uint64_t joinedEnd) {
        while (next != ranges_.end() && next->first <= joinedEnd) {
            if (next->first < end)
                overlap(next->first, std::min(end, next->second));
            joinedEnd = std::max(joinedEnd, next->second);
            next = ranges_.erase(next);
        }
        return joinedEnd;
    };
    if (next != ranges_.begin()) {
        const auto before = std::prev(next);
        if (before->second >= start) { // touches or overlaps the range before
            if (before->second > start)
                overlap(start, std::min(end, before->second));
            if (end <= before->second)
                return;
            before->second = absorbFollowing(end);
            return;
        }
    }
    const std::uint64_t joinedEnd = absorbFollowing(end);
    ranges_.emplace_hint(next, start, joinedEnd);
}

bool AddressRanges::contains(std::uint64_t address) const
{
    return intersects(address, address + 1);
}

bool AddressRanges::intersects(std::uint64_t start, std::uint64_t end) const
{
    auto next = ranges_.upper_bound(start);
    if (next != ranges_.begin() && std::prev(next)->second > start)
        return true;
    return next != ranges_.end() && next->first < end;
}

} // namespace velmora
