/*
 * Holds the output lines in order and recycles their buffers: ClearLines moves the emptied strings
 * to spare_, and InsertLine takes one from there before it makes a new string.
 */
#include "hex/hex_line_list.h"

namespace velmora {

void HexLineList::ClearLines()
{
    for (std::string& line : lines_) {
        line.clear();
        spare_.push_back(std::move(line));
    }
    lines_.clear();
}

void HexLineList::InsertLine(int index, std::string_view line)
{
    const auto count = static_cast<long long>(lines_.size());
    // Both -1 and the current size append. With three lines, index 1 inserts before the second and
    // index 4 adds nothing.
    const bool append = index == -1 || index == count;
    if (!append && !(index >= 0 && index < count))
        return;
    auto position = append ? lines_.end() : lines_.begin() + index;
    if (spare_.empty()) {
        lines_.emplace(position, line);
        return;
    }
    position = lines_.insert(position, std::move(spare_.back()));
    spare_.pop_back();
    position->assign(line);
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
