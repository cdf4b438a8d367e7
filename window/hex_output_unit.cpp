/*
 * Runs the HEX generator on inputs pulled through callbacks and hands its output to the window
 * line by line as signals.
 */
#include "window/hex_output_unit.h"

namespace velmora {

TClassMultiElement_447D1B0::TClassMultiElement_447D1B0(QObject* parent) : QObject(parent) {}

void TClassMultiElement_447D1B0::Relay::InsertLine(int index, std::string_view line)
{
    // Stored before the signal, because a directly connected receiver reads CurrentLine while
    // handling it.
    unit_.currentLine_ = QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    emit unit_.InsertLine(index);
}

void TClassMultiElement_447D1B0::Generate()
{
    // A callback that is not set counts as empty, or as -1 for the record. The local arrays must
    // outlive the call, which sees them only through views.
    const QByteArray digits = inputs_.ImageDigits ? inputs_.ImageDigits() : QByteArray();
    const int lastRecord = inputs_.LastRecord ? inputs_.LastRecord() : -1;
    const QByteArray header = inputs_.HeaderLine ? inputs_.HeaderLine() : QByteArray();
    generateHexLines(std::string_view(digits.constData(), static_cast<std::size_t>(digits.size())), lastRecord,
                     std::string_view(header.constData(), static_cast<std::size_t>(header.size())), relay_);
}

} // namespace velmora
