#pragma once

#include <QString>

namespace velmora {

// A count with its noun as Russian agrees them: countedNoun(1, "слово",
// "слова", "слов") is «1 слово», 3 gives «3 слова», 11 and 25 «… слов».
QString countedNoun(long long count, const char* one, const char* few, const char* many);

} // namespace velmora
