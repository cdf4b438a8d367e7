/*
 * Keeps HEX lines in order and joins them into the bytes of a file, each line followed by CR LF.
 */
#include "app/hex_line_list.h"

namespace velmora {

// -1 or the line count appends; any other index outside the list is ignored.
void HexLineList::InsertLine(int index, std::string_view line)
{
    const auto count = static_cast<long long>(lines_.size());
    if (index == -1 || index == count)
        lines_.emplace_back(line);
    else if (index >= 0 && index < count)
        lines_.emplace(lines_.begin() + index, line);
}

std::string HexLineList::fileBytes() const
{
    std::size_t total = 0;
    for (const std::string& line : lines_)
        total += line.size() + 2;
    std::string bytes;
    bytes.reserve(total);
    for (const std::string& line : lines_) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace velmora
