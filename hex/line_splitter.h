#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace velmora {

// The most characters a line is handed out with in one piece when the text
// is read in pieces: more than a record with a byte order mark in front.
constexpr std::size_t kLongestWholeLine = 600;

// One line of a HEX text as HexLineSplitter hands it out. A line longer
// than kLongestWholeLine that is still being read comes in pieces with the
// same number: every piece but the last has `more` set and no line end.
struct HexLine {
    std::string_view text;  // the line or this piece of it, without its line end
    std::string_view end;   // "\r\n", "\n", "\r" or "" (the last line without one, or more pieces follow)
    bool innerCr = false;   // a CR in `text`: the text has CR-only line ends
    bool more = false;      // more pieces of this line follow
    std::size_t column = 0; // the characters of the line before `text` (0 but in a later piece)
    std::size_t number = 0; // 1-based

    // The line or this piece exactly as the text has it.
    std::string_view raw() const { return std::string_view(text.data(), text.size() + end.size()); }
};

// Splits a text into lines, reading it in pieces: memory stays the same
// however long the text or its lines are, and a long line is handed out as
// it comes, so that a reader can refuse it without reading to its end.
class HexLineSplitter {
public:
    // Fills `buffer` with up to `size` bytes: their number, 0 at the end of
    // the text, -1 on failure (with errno set).
    using Read = std::function<long(char* buffer, std::size_t size)>;

    explicit HexLineSplitter(Read read);
    explicit HexLineSplitter(std::string_view text); // the whole text at hand

    // The next line or piece into `line`: false at the end of the text or
    // when reading failed (readError()).
    bool next(HexLine& line);
    int readError() const { return readError_; }

private:
    bool fill();
    void handOut(HexLine& line, std::size_t length, bool ended);

    Read read_;
    std::vector<char> buffer_;
    const char* data_ = nullptr;
    std::size_t begin_ = 0; // the unread bytes are data_[begin_, end_)
    std::size_t end_ = 0;
    bool atEnd_ = false;
    int readError_ = 0;
    std::size_t lineNumber_ = 0;
    std::size_t column_ = 0; // within a line handed out in pieces
    bool inPieces_ = false;
};

// Opens a text at its start: once, or again when it has to be read a second time.
using LinesOpener = std::function<HexLineSplitter()>;

} // namespace velmora
