#include "hex/line_splitter.h"

#include <cerrno>
#include <cstring>

namespace velmora {

namespace {

constexpr std::size_t kReadPiece = 64 * 1024;

} // namespace

HexLineSplitter::HexLineSplitter(Read read) : read_(std::move(read)), buffer_(kReadPiece)
{
    data_ = buffer_.data();
}

HexLineSplitter::HexLineSplitter(std::string_view text) : data_(text.data()), end_(text.size()), atEnd_(true) {}

bool HexLineSplitter::fill()
{
    if (atEnd_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    const long got = read_(buffer_.data() + end_, buffer_.size() - end_);
    if (got < 0) {
        readError_ = errno != 0 ? errno : EIO;
        atEnd_ = true;
        return false;
    }
    if (got == 0)
        atEnd_ = true;
    end_ += static_cast<std::size_t>(got);
    return true;
}

// Hands out the next `length` unread bytes as a line or a piece of one;
// `ended`: a '\n' follows them (taken as well) or the text ends there.
void HexLineSplitter::handOut(HexLine& line, std::size_t length, bool ended)
{
    const char* start = data_ + begin_;
    const bool newline = begin_ + length < end_ && start[length] == '\n';
    begin_ += newline ? length + 1 : length;
    const bool cr = ended && length > 0 && start[length - 1] == '\r';
    if (cr)
        --length;
    line.text = std::string_view(start, length);
    line.end = !ended ? std::string_view() : newline ? (cr ? "\r\n" : "\n") : (cr ? "\r" : "");
    line.innerCr = std::memchr(start, '\r', length) != nullptr;
    line.more = !ended;
    line.column = column_;
    if (!inPieces_)
        ++lineNumber_;
    line.number = lineNumber_;
    inPieces_ = !ended;
    column_ = ended ? 0 : column_ + length;
}

bool HexLineSplitter::next(HexLine& line)
{
    for (;;) {
        if (readError_ != 0)
            return false;
        const char* start = data_ + begin_;
        const std::size_t available = end_ - begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
        if (newline) {
            handOut(line, static_cast<std::size_t>(newline - start), true);
            return true;
        }
        if (atEnd_) {
            // A line read in pieces that the text's end cuts off ends with
            // an empty last piece, so that it is judged whole, as it is
            // when it comes in one.
            if (available == 0 && inPieces_) {
                handOut(line, 0, true);
                return true;
            }
            if (available == 0)
                return false;
            handOut(line, available, true);
            return true;
        }
        // A line too long to be a record goes out as it comes; a CR at the
        // end of the bytes at hand waits, as it may end the line.
        if (available > 0 && (inPieces_ || available > kLongestWholeLine)) {
            const std::size_t piece = available - (start[available - 1] == '\r' ? 1 : 0);
            if (piece > 0) {
                handOut(line, piece, false);
                return true;
            }
        }
        if (!fill())
            return false;
    }
}

} // namespace velmora
