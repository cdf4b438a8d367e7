#include "window/russian_count.h"

namespace velmora {

QString countedNoun(long long count, const char* one, const char* few, const char* many)
{
    const long long lastTwo = count % 100;
    const long long last = count % 10;
    const char* noun = many;
    if (lastTwo < 11 || lastTwo > 14) {
        if (last == 1)
            noun = one;
        else if (last >= 2 && last <= 4)
            noun = few;
    }
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(noun));
}

} // namespace velmora
