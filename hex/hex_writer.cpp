/*
 * Walks the image once, gathering neighbouring bytes into a data record and putting an address
 * record ahead of it when the upper 16 address bits change. This relies on the image iterating in
 * ascending address order.
 */
#include "hex/hex_writer.h"

#include <cstdint>
#include <vector>

#include "hex/hex_generator.h"
#include "hex/record_writer.h"

namespace velmora {

namespace {

constexpr std::uint64_t kBlockBytes = 16;

void appendAddressRecord(std::string& out, std::uint32_t segment, const std::string& lineEnd)
{
    const std::uint8_t upper[2] = {static_cast<std::uint8_t>(segment >> 8), static_cast<std::uint8_t>(segment & 0xFFu)};
    appendRecord(out, RecordType::ExtendedLinearAddress, 0, upper, 2, lineEnd);
}

} // namespace

std::string writeIntelHex(const HexContents& contents)
{
    std::string out;
    const std::string& lineEnd = contents.lineEnd;
    std::uint32_t segment = 0;
    bool segmentAnnounced = false;
    std::vector<std::uint8_t> data;

    auto it = contents.image.begin();
    while (it != contents.image.end()) {
        const std::uint32_t start = it->first;
        // Start 0013h gives a block end of 0020h, so at most 13 bytes. In 64 bits the end after
        // FFFFFFF0h is 100000000h instead of wrapping to 0. As 16 divides 64 KiB, no record
        // crosses a segment.
        const std::uint64_t blockEnd = (std::uint64_t{start} / kBlockBytes + 1) * kBlockBytes;
        data.clear();
        std::uint64_t next = start;
        while (it != contents.image.end() && it->first == next && next < blockEnd) {
            data.push_back(it->second);
            ++it;
            ++next;
        }
        const std::uint32_t startSegment = start >> 16;
        // The segment starts at 0, which readers assume, so low data needs no address record
        // unless the flag forces one, once.
        if (startSegment != segment || (contents.extendedAddressing && !segmentAnnounced)) {
            segment = startSegment;
            appendAddressRecord(out, segment, lineEnd);
        }
        segmentAnnounced = true;
        appendRecord(out, RecordType::Data, static_cast<std::uint16_t>(start & 0xFFFFu), data.data(),
                     static_cast<unsigned>(data.size()), lineEnd);
    }
    // Reached only with an empty image, since every data record sets segmentAnnounced.
    if (contents.extendedAddressing && !segmentAnnounced)
        appendAddressRecord(out, 0, lineEnd);
    appendRecord(out, RecordType::End, 0, nullptr, 0, lineEnd);
    return out;
}

} // namespace velmora
