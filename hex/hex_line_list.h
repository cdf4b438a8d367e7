#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hex/hex_generator.h"

namespace velmora {

// The ordered output lines (Windows-1251 bytes). An insert at an index past
// the end is dropped, so a short image yields a list without the lines that
// could not be placed.
class HexLineList : public HexLineSink {
public:
    void ClearLines() override;
    void InsertLine(int index, std::string_view line) override;

    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t size() const { return lines_.size(); }

    // The HEX text file's bytes: every line followed by CR LF.
    std::string fileBytes() const;

private:
    std::vector<std::string> lines_;
    // Strings of removed lines, kept empty for their buffers: an update that
    // rebuilds all eighteen lines then allocates nothing.
    std::vector<std::string> spare_;
};

} // namespace velmora
