#pragma once

#include <QString>

#include "jobs/site_preparation.h"

namespace velmora {

// A variant as the installer names it: «5+2».
QString variantName(FirmwareVariant variant);

// Why a site was not prepared, in Russian: what is wrong, the files
// concerned and what to do. A remembered firmware that went or changed,
// and a firmware of another variant, name both sides plainly:
// «Файл Velmora_8ch_pwr_v1.hex — прошивка для варианта 8, а объект — 5+2. …»
QString preparationErrorText(const PreparationError& error);

// Whether choosing the delivered firmware again mends it: the remembered
// one went or changed, or the one given is another variant's.
bool anotherFirmwareMends(const PreparationError& error);

} // namespace velmora
