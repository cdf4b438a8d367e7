#pragma once

#include <QString>

#include <optional>

#include "files/file_error.h"
#include "files/hex_file.h"
#include "settings/firmware_variant.h"

namespace velmora {

// What follows a file's name when its settings came from an EEPROM
// read-back at address 0, not from a firmware's EEPROM area; empty for a
// firmware's.
QString eepromFormNote(EepromForm form);

// A file that could not be written: where, why, what to do; the old file is kept.
QString writeFailureText(const FileError& error);

// Why the firmware at `firmware` must not be written for a saved site of
// `siteVariant` whose sites folder is `sitesFolder`, as preparing the site
// refuses it: its file's name names another variant («Файл
// Velmora_8ch_pwr_v1.hex — прошивка для варианта 8, а объект — 5+2. …»), or
// its bytes are the firmware the sites folder remembers for another. None
// when neither.
std::optional<QString> otherVariantRefusal(const QString& firmware, FirmwareVariant siteVariant,
                                           const QString& sitesFolder);

} // namespace velmora
