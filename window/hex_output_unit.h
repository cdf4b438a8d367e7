#pragma once

#include <QByteArray>
#include <QObject>

#include <functional>
#include <string>

#include "hex/hex_generator.h"

namespace velmora {

// The HEX output generator of the window: on Generate it pulls the image
// digits, the last record index and the header line, then raises ClearLines
// and one InsertLine per line; the receiver pulls CurrentLine.
class TClassMultiElement_447D1B0 : public QObject {
    Q_OBJECT
public:
    struct Inputs {
        std::function<QByteArray()> ImageDigits;
        std::function<int()> LastRecord;
        std::function<QByteArray()> HeaderLine;
    };

    explicit TClassMultiElement_447D1B0(QObject* parent);

    void setInputs(Inputs inputs) { inputs_ = std::move(inputs); }

    // The line last produced (Windows-1251).
    QByteArray CurrentLine() const { return currentLine_; }

public slots:
    void Generate();

signals:
    void ClearLines();
    void InsertLine(int index);

private:
    class Relay : public HexLineSink {
    public:
        explicit Relay(TClassMultiElement_447D1B0& unit) : unit_(unit) {}
        void ClearLines() override { emit unit_.ClearLines(); }
        void InsertLine(int index, std::string_view line) override;

    private:
        TClassMultiElement_447D1B0& unit_;
    };

    Inputs inputs_;
    Relay relay_{*this};
    QByteArray currentLine_;
};

} // namespace velmora
