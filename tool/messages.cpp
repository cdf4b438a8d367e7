#include "tool/messages.h"

#include <cerrno>
#include <cstring>

#include "files/file_error.h"
#include "tool/problem_words.h"
#include "tool/terminal.h"

namespace velmora::tool {

std::string shown(std::string_view value)
{
    std::string text = escapeControlCharacters(value);
    // Quoted where a bare value would be hard to see.
    if (text.empty() || text.find(' ') != std::string::npos)
        return '"' + text + '"';
    return text;
}

std::string messageLine(std::string_view text)
{
    std::string line(kProgramName);
    line += ": ";
    line += text;
    return line;
}

std::string_view patchToStandardOutput()
{
    // A patched firmware is checked by reading the written file back.
    return "patch -o -: the patched firmware goes to a file, which is read back and checked, never to "
           "standard output; give a file name";
}

std::string firmwareRefusal(const FileError& refusal, std::string_view command, std::string_view what)
{
    std::string text(command);
    text += " refused, nothing written: '" + escapeControlCharacters(refusal.path) + "' ";
    text += replacedFileText(refusal);
    text += "; ";
    text += command;
    text += " would replace it with ";
    text += what;
    text += ". To put the settings into a firmware use: velmora-eeprom patch FIRMWARE -o FILE [settings options]";
    return text;
}

std::optional<std::string> writeAll(std::FILE* stream, std::string_view bytes)
{
    // Cleared so that an error left by an earlier call is not given as the reason.
    errno = 0;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    // fwrite may only fill the buffer; a full disk can first show up in the flush.
    if (written && std::fflush(stream) == 0 && !std::ferror(stream))
        return std::nullopt;
    const int error = errno;
    return error != 0 ? std::string(std::strerror(error)) : std::string("write error");
}

void report(std::FILE* err, std::string_view text)
{
    // In the terminal's encoding, as every line the tool shows there.
    writeText(err, messageLine(text) + "\n");
}

} // namespace velmora::tool
