/*
 * Runs one update as a chain in which a step reads the buffer filled before it, so the calls
 * cannot change places. The two append targets are emptied first, so a reused output carries
 * nothing over.
 */
#include "hex/eeprom_output.h"

#include "hex/hex_generator.h"
#include "hex/image_text.h"

namespace velmora {

void update(const Configuration& configuration, EepromOutput& output)
{
    output.block.clear();
    appendChannelBlock(output.block, configuration.channels);
    output.image.clear();
    appendEepromText(output.image, output.block, configuration.phones);
    formImageDigits(output.image, output.imageDigits);
    generateHexLines(output.imageDigits, kLastRecord, kHeaderLine, output.lines);
}

EepromOutput update(const Configuration& configuration)
{
    EepromOutput output;
    update(configuration, output);
    return output;
}

} // namespace velmora
