/*
 * Builds PIC assembly sources as text, has gpasm turn a source into Intel HEX and reads the
 * program words back out of such HEX. Both firmware sources share one opening and finish with the
 * EEPROM directives and the closing end; the copying program stays separate from that tail so that
 * other memory can be added before it. The loop in copyingProgram and the arithmetic in
 * copyAddressOf describe the same RAM layout, so a change to one has to be made in the other too.
 */
#include "tests/peers/pic_firmware.h"

#include <vector>

#include "tests/peers/peer_tools.h"
#include "tests/support/program_run.h"

namespace velmora::peers {

std::string eepromDirectives(const EepromBytes& bytes)
{
    std::string text = "        org     0x2100\n";
    // Rows are read eight bytes at a time without a further bounds check, so the array size must
    // stay a multiple of eight.
    for (std::size_t row = 0; row < bytes.size(); row += 8) {
        text += "        de      ";
        for (std::size_t i = row; i < row + 8; ++i) {
            text += "0x" + hexByte(bytes[i]);
            if (i + 1 < row + 8)
                text += ", ";
        }
        text += '\n';
    }
    return text;
}

// Processor, configuration word and the reset and interrupt vectors; the
// program proper starts at the label main.
std::string firmwareOpening()
{
    return std::string("        processor ") + kProcessor + "\n" +
           "        errorlevel -302\n"
           "        __config 0x3F10\n"
           "        org     0x0000\n"
           "        goto    main\n"
           "        org     0x0004\n"
           "        retfie\n";
}

std::string plainFirmwareSource(const EepromBytes& eeprom)
{
    return firmwareOpening() +
           "main:   clrf    0x06\n"
           "        movlw   0x5A\n"
           "        movwf   0x20\n"
           "        goto    main\n" +
           eepromDirectives(eeprom) + "        end\n";
}

// W carries each byte from bank 1 to bank 0, and the counter at 70h can be read with RP0 set
// because that cell is common to both banks. When FSR steps from 6Fh to 70h, xorlw sets Z and
// btfsc lets movwf load A0h; for other addresses that movwf is skipped.
std::string copyingProgram()
{
    // Registers by address: STATUS 03h (RP0 bit 5, Z bit 2, IRP bit 7),
    // FSR 04h, INDF 00h; in bank 1 EEDATA 9Ah, EEADR 9Bh, EECON1 9Ch (RD bit 0).
    return firmwareOpening() +
           "main:   clrf    0x70        ; EEPROM offset\n"
           "        bcf     0x03, 7     ; IRP = 0: banks 0 and 1\n"
           "        movlw   0x20\n"
           "        movwf   0x04        ; FSR = first copy cell\n"
           "copy:   bsf     0x03, 5     ; bank 1\n"
           "        movf    0x70, w\n"
           "        movwf   0x9B        ; EEADR\n"
           "        bsf     0x9C, 0     ; EECON1.RD\n"
           "        movf    0x9A, w     ; EEDATA\n"
           "        bcf     0x03, 5     ; bank 0\n"
           "        movwf   0x00        ; INDF\n"
           "        incf    0x04, f\n"
           "        movf    0x04, w\n"
           "        xorlw   0x70        ; past 6Fh?\n"
           "        movlw   0xA0        ; (movlw keeps Z)\n"
           "        btfsc   0x03, 2\n"
           "        movwf   0x04        ; continue in bank 1 at A0h\n"
           "        incf    0x70, f\n"
           "        btfss   0x70, 7     ; 128 bytes done?\n"
           "        goto    copy\n"
           "done:   goto    done\n";
}

std::string copyingFirmwareSource(const EepromBytes& eeprom)
{
    return copyingProgram() + eepromDirectives(eeprom) + "        end\n";
}

EepromBytes stubEeprom()
{
    EepromBytes bytes{};
    // The cast keeps the low byte: offset 1 gives C5h ^ 25h = E0h. As 37 is odd, no two of the 128
    // bytes are equal, so a byte copied to the wrong place shows.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(0xC5 ^ (i * 37));
    return bytes;
}

unsigned copyAddressOf(std::size_t offset)
{
    // Offset 79 maps to 6Fh, 80 to A0h and 127 to CFh.
    return offset < 80 ? 0x20 + static_cast<unsigned>(offset) : 0xA0 + static_cast<unsigned>(offset - 80);
}

Assembly assemble(const std::string& gpasm, const std::filesystem::path& dir, const std::string& source,
                  const std::string& format, bool dosNewlines)
{
    writeFile(dir / "firmware.asm", source);
    std::vector<std::string> argv{gpasm, "-a", format};
    if (dosNewlines)
        argv.push_back("-n");
    argv.insert(argv.end(), {"-o", "firmware.hex", "firmware.asm"});

    Assembly result;
    for (const auto& arg : argv)
        result.command += (result.command.empty() ? "" : " ") + arg;
    const testing::ProgramOutcome run = testing::runProgram({.command = argv, .workingFolder = dir});
    result.log = run.out + run.err;
    std::error_code error;
    // The error_code overload makes a missing file a plain false instead of an exception.
    result.ok = run.status == 0 && std::filesystem::is_regular_file(dir / "firmware.hex", error);
    if (result.ok)
        result.hex = readFile(dir / "firmware.hex");
    return result;
}

std::map<unsigned, unsigned> programWords(const std::string& hexText)
{
    std::map<unsigned, unsigned> words;
    for (const auto& line : splitLines(hexText)) {
        const auto record = parseHexRecord(line);
        if (!record || record->type != 0 || record->address >= 0x4000)
            continue;
        for (std::size_t i = 0; i + 1 < record->data.size(); i += 2) {
            // Low byte comes first: bytes 86 01 at byte address 0Ah become word 5 = 0186h. An odd
            // last byte is dropped by the loop condition.
            words[(record->address + static_cast<unsigned>(i)) / 2] = record->data[i] | (record->data[i + 1] << 8);
        }
    }
    return words;
}

} // namespace velmora::peers
