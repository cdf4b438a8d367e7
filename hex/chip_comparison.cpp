#include "hex/chip_comparison.h"

namespace velmora {

// Not yet made: a stand-in so that the programs link.
ChipComparison compareChip(const MemoryImage&, const MemoryImage&)
{
    return {};
}
bool holdsProgram(const MemoryImage&)
{
    return false;
}

} // namespace velmora
