#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace velmora {

// Sets of byte addresses, kept as ranges (start, end): a file with its
// records one after another needs a handful however long it is.
class AddressRanges {
public:
    // Adds [start, end); `overlap` is called with every part that was in already.
    void add(std::uint64_t start, std::uint64_t end, const std::function<void(std::uint64_t, std::uint64_t)>& overlap);
    bool empty() const { return ranges_.empty(); }
    bool contains(std::uint64_t address) const;
    // Whether any address of [start, end) is in.
    bool intersects(std::uint64_t start, std::uint64_t end) const;

private:
    std::map<std::uint64_t, std::uint64_t> ranges_; // start -> end, neither touching the next
};

} // namespace velmora
