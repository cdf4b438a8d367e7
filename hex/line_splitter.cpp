#include "hex/line_splitter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "hex/hex_text.h"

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

bool HexLineSplitter::next(HexLine& line)
{
    for (;;) {
        if (readError_ != 0)
            return false;
        const char* start = data_ + begin_;
        const std::size_t available = end_ - begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
        if (newline || (atEnd_ && available > 0)) {
            std::size_t length = newline ? static_cast<std::size_t>(newline - start) : available;
            begin_ += newline ? length + 1 : length;
            const bool cr = length > 0 && start[length - 1] == '\r';
            if (cr)
                --length;
            line.text = std::string_view(start, length);
            line.end = newline ? (cr ? std::string_view("\r\n") : std::string_view("\n"))
                               : (cr ? std::string_view("\r") : std::string_view());
            line.length = length;
            line.innerCr = std::memchr(start, '\r', length) != nullptr;
            line.number = ++lineNumber_;
            return true;
        }
        if (available > kMaxRecordLength + 1)
            break; // too long to be a record: only counted
        if (atEnd_)
            return false;
        if (!fill())
            return false;
    }

    // A line longer than any record: count its characters and CRs, keep none.
    std::size_t characters = 0;
    std::size_t crs = 0;
    bool lastIsCr = false;
    bool ended = false;
    for (;;) {
        const char* start = data_ + begin_;
        const std::size_t available = end_ - begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', available));
        const std::size_t piece = newline ? static_cast<std::size_t>(newline - start) : available;
        crs += static_cast<std::size_t>(std::count(start, start + piece, '\r'));
        if (piece > 0)
            lastIsCr = start[piece - 1] == '\r';
        characters += piece;
        begin_ += newline ? piece + 1 : piece;
        if (newline) {
            ended = true;
            break;
        }
        if (!fill() || end_ == begin_)
            break;
    }
    if (readError_ != 0)
        return false;
    if (lastIsCr) {
        --characters;
        --crs;
    }
    line.text = std::string_view();
    line.end = ended ? (lastIsCr ? std::string_view("\r\n") : std::string_view("\n"))
                     : (lastIsCr ? std::string_view("\r") : std::string_view());
    line.length = characters;
    line.innerCr = crs > 0;
    line.number = ++lineNumber_;
    return true;
}

} // namespace velmora
