#pragma once

// A check's findings in the installer's Russian words, line by line, as the
// printed report («Акт проверки») gives them: the settings that differ with
// the site's channel names and owners, the program's and the configuration
// word's first difference, the words not read, and what was not compared.

#include <string>
#include <vector>

#include "sites/site_record.h"

namespace velmora {

// «0123h»: a word address or a word, four hexadecimal digits.
std::string wordText(unsigned word);

// «2805h», and a blank word as «3FFFh (пусто)».
std::string readWordText(unsigned word);

// «Результат: совпадает», «Результат: не совпадает», or for a read of the
// EEPROM alone «Результат: EEPROM совпадает (программа не проверялась)».
std::string checkResultLine(const CheckFindings& findings);

// The EEPROM's findings: one line a setting that differs, «Канал 5 (Протечка,
// ванная): задержка срабатывания — ожидалось 1,5 с, прочитано 3,0 с», or one
// line saying they are equal or why they were not compared. At most
// `mostListed` differences, then «и ещё K».
std::vector<std::string> eepromFindingLines(const CheckFindings& findings, const SiteTexts& texts, int mostListed);

// The program's and the configuration word's findings, and another
// variant's program by name: «в микроконтроллере прошивка
// Velmora_8ch_pwr_v1, а объект — 5+2».
std::vector<std::string> programFindingLines(const CheckFindings& findings, FirmwareVariant siteVariant);

} // namespace velmora
