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
// `siteVariant`: its file's name names another variant («Файл
// Velmora_8ch_pwr_v1.hex — прошивка для варианта 8, а объект — 5+2. …»), as
// preparing the site refuses it. None when it names the site's or none.
std::optional<QString> otherVariantRefusal(const QString& firmware, FirmwareVariant siteVariant);

} // namespace velmora
