/*
 * Converts text between Qt's Unicode strings and Windows-1251 bytes, with a fresh converter looked
 * up by name on each call, so no state carries over.
 */
#include "ui_common/cp1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace velmora {

namespace {
const char* const kCodePage = "windows-1251";
}

QByteArray toCp1251(const QString& text)
{
    QStringEncoder encoder(kCodePage);
    Q_ASSERT(encoder.isValid());
    return encoder.encode(text);
}

QString fromCp1251(QByteArrayView bytes)
{
    QStringDecoder decoder(kCodePage);
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

} // namespace velmora
