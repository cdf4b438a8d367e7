#include "window/cp1251.h"

#include <optional>

#include "settings/windows_1251.h"

namespace velmora {

namespace {

constexpr char kSubstitute = '\x1A';

} // namespace

QByteArray toCp1251(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype index = 0; index < text.size(); ++index) {
        char32_t character = text[index].unicode();
        if (QChar::isHighSurrogate(character)) {
            // A high surrogate that ends the text is dropped: the converter
            // waited for its other half.
            if (index + 1 == text.size())
                break;
            if (text[index + 1].isLowSurrogate()) {
                character = QChar::surrogateToUcs4(text[index], text[index + 1]);
                ++index;
            }
        }
        if (const std::optional<char> byte = windows1251Byte(character))
            bytes += *byte;
        else if (!isLeftOutOfWindows1251(character))
            bytes += kSubstitute;
    }
    return bytes;
}

QString fromCp1251(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(static_cast<char16_t>(windows1251Character(static_cast<unsigned char>(byte))));
    return text;
}

} // namespace velmora
