#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace velmora {

// The window works in Unicode; the engine and the files in Windows-1251.
// A character that Windows-1251 lacks becomes the substitute byte 1Ah, an
// invisible one (a zero-width space, a direction mark) is dropped, as ICU's
// converter does. The code page is the engine's table
// (settings/windows_1251.h): Qt for Windows has no converter for it.
QByteArray toCp1251(const QString& text);
QString fromCp1251(QByteArrayView bytes);

inline std::string_view view(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

inline QByteArray toByteArray(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace velmora
