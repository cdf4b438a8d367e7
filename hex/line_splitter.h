#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace velmora {

// One line of a HEX text as HexLineSplitter hands it out.
struct HexLine {
    std::string_view text;  // without its line end; only the start of a line too long to be a record
    std::string_view end;   // "\r\n", "\n", or "" for a last line without one
    std::size_t length = 0; // the characters before the line end
    bool innerCr = false;   // a CR that does not end the line: the text has CR-only line ends
    std::size_t number = 0; // 1-based

    // The line exactly as the text has it; empty for a line too long to be a record.
    std::string_view raw() const
    {
        return text.size() == length ? std::string_view(text.data(), text.size() + end.size()) : std::string_view();
    }
};

// Splits a text into lines, reading it in pieces: memory stays the same
// however long the text or its lines are.
class HexLineSplitter {
public:
    // Fills `buffer` with up to `size` bytes: their number, 0 at the end of
    // the text, -1 on failure (with errno set).
    using Read = std::function<long(char* buffer, std::size_t size)>;

    explicit HexLineSplitter(Read read);
    explicit HexLineSplitter(std::string_view text); // the whole text at hand

    // The next line into `line`: false at the end of the text or when reading failed (readError()).
    bool next(HexLine& line);
    int readError() const { return readError_; }

private:
    bool fill();

    Read read_;
    std::vector<char> buffer_;
    const char* data_ = nullptr;
    std::size_t begin_ = 0; // the unread bytes are data_[begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    int readError_ = 0;
    std::size_t lineNumber_ = 0;
};

// Opens a text at its start: once, or again when it has to be read a second time.
using LinesOpener = std::function<HexLineSplitter()>;

} // namespace velmora
