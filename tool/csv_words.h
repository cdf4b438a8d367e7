#pragma once

// The tool's English words for a table that sites --import refuses.

#include <string>

#include "sites/register_csv.h"

namespace velmora::tool {

// "sites.csv: line 4, column 2 (Адрес): the text holds a control character
// (a line break, a tab); it is one line": `file` as the user named it.
std::string csvProblemText(const CsvProblem& problem, const std::string& file);

} // namespace velmora::tool
