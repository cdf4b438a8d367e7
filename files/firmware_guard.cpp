#include "files/firmware_guard.h"

#include "files/hex_file.h"
#include "files/input_file.h"
#include "hex/hex_text_kind.h"
#include "settings/number_text.h"

#ifndef _WIN32
#include "files/write_target.h"
#endif

namespace velmora {

std::optional<FileError> firmwareReplacementRefusal(const std::string& path)
{
#ifndef _WIN32
    // What the writer would not write to (one of the program's streams) is
    // not read here: it has its own refusal.
    if (const WriteTargetInspection inspection = inspectWriteTarget(path);
        inspection.error || !inspection.target->existing)
        return std::nullopt;
#endif
    InputFile file(path);
    if (file.error())
        return std::nullopt;
    const HexTextClass found = classifyHexText([&file] { return fileLines(file); });
    if (found.kind == HexTextKind::Damaged) {
        FileError refused{FileAction::NotWritten, path, Problem::DamagedHexText};
        refused.line = found.line;
        return refused;
    }
    if (found.kind != HexTextKind::Firmware)
        return std::nullopt;
    FileError refused{FileAction::NotWritten, path, Problem::HoldsFirmware};
    refused.details.address = found.address;
    refused.details.programMemory = found.programMemory;
    return refused;
}

} // namespace velmora
