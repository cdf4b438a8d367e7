/*
 * Turns a memory image into Intel HEX text. The image is walked in address order and cut into data
 * records that end at a gap or at a 16-byte boundary. Where the upper half of the address changes,
 * an extended linear address record goes in front, and the end record closes the text.
 * appendRecord does the formatting and the checksum.
 */
#include "files/hex_writer.h"

#include <cstdint>
#include <vector>

#include "hex/hex_generator.h"
#include "hex/hex_text.h"

namespace velmora {

namespace {

constexpr std::uint64_t kBlockBytes = 16;

void appendRecord(std::string& out, std::uint8_t type, std::uint16_t offset, const std::vector<std::uint8_t>& data,
                  const std::string& lineEnd)
{
    unsigned sum = 0;
    // Writing and summing happen together, so the checksum covers exactly the bytes written.
    auto appendByte = [&](unsigned value) {
        appendHex(out, value);
        sum += value;
    };
    out.push_back(':');
    appendByte(static_cast<unsigned>(data.size()));
    appendByte(offset >> 8u);
    appendByte(offset & 0xFFu);
    appendByte(type);
    for (std::uint8_t byte : data)
        appendByte(byte);
    appendByte(intelHexChecksum(sum));
    out += lineEnd;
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
        // A start of 0013h gives 0020h, so that record holds at most 13 bytes. 64 bits are needed
        // because the block at FFFFFFF0h ends at 100000000h.
        const std::uint64_t blockEnd = (std::uint64_t{start} / kBlockBytes + 1) * kBlockBytes;
        data.clear();
        std::uint64_t next = start;
        while (it != contents.image.end() && it->first == next && next < blockEnd) {
            data.push_back(it->second);
            ++it;
            ++next;
        }
        const std::uint32_t startSegment = start >> 16;
        // A block cannot cross a 64 KiB border, which is itself a multiple of 16, so testing its
        // start is enough. With extended addressing the first block gets an address record even
        // for segment 0.
        if (startSegment != segment || (contents.extendedAddressing && !segmentAnnounced)) {
            segment = startSegment;
            appendRecord(out, 4, 0,
                         {static_cast<std::uint8_t>(segment >> 8), static_cast<std::uint8_t>(segment & 0xFFu)},
                         lineEnd);
        }
        segmentAnnounced = true;
        appendRecord(out, 0, static_cast<std::uint16_t>(start & 0xFFFFu), data, lineEnd);
    }
    // For an empty image the loop wrote nothing; this record still lets a reader see that extended
    // addressing was in use.
    if (contents.extendedAddressing && !segmentAnnounced)
        appendRecord(out, 4, 0, {0, 0}, lineEnd);
    out += kEndRecord;
    out += lineEnd;
    return out;
}

} // namespace velmora
