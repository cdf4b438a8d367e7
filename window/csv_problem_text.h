#pragma once

#include <QString>

#include <vector>

#include "sites/register_csv.h"

namespace velmora {

// Why a row or a column of an imported table is refused, in Russian, with
// its line and column: «Строка 4, столбец 2 («Адрес»): …».
QString csvProblemText(const CsvProblem& problem);

// Every problem of the table `file`, one line each, and that no site was made.
QString csvProblemsText(const std::vector<CsvProblem>& problems, const QString& file);

} // namespace velmora
