/*
 * Serves Read and Peek from one buffer that Refill loads a chunk at a time, while GiveBack steps
 * the read position backwards, into the space before the data if need be.
 */
#include "encoding/ByteStream.h"

#include <zlib.h>

#include <algorithm>

namespace quenra {

ByteStream::ByteStream(std::istream& in, std::size_t chunk)
    : in_(in),
      buffer_(kHeadroom + std::max<std::size_t>(chunk, 1)),
      chunk_(buffer_.size() - kHeadroom) {}

bool ByteStream::Refill() {
    // Refill runs only once the buffered bytes are used up, so they may be overwritten; the reset
    // also restores the full headroom of 16 bytes.
    pos_ = end_ = kHeadroom;
    if (!in_.good()) {
        failed_ = failed_ || in_.bad();
        return false;
    }
    in_.read(reinterpret_cast<char*>(buffer_.data() + kHeadroom),
             static_cast<std::streamsize>(chunk_));
    // A short last read sets the stream's fail bit yet delivers bytes, so gcount() decides and
    // only bad() counts as an error.
    end_ = kHeadroom + static_cast<std::size_t>(in_.gcount());
    failed_ = failed_ || in_.bad();
    crc_ = static_cast<std::uint32_t>(crc32_z(crc_, buffer_.data() + kHeadroom, end_ - kHeadroom));
    taken_ += end_ - kHeadroom;
    return end_ > pos_;
}

bool ByteStream::ReadSlow(unsigned char& byte) {
    if (!Refill()) {
        atEnd_ = true;
        return false;
    }
    atEnd_ = false;
    byte = buffer_[pos_++];
    return true;
}

void ByteStream::GiveBack(unsigned char byte) {
    if (pos_ == 0) {
        // More given back in a row than the headroom holds: open up room at the front.
        const std::size_t room = std::max<std::size_t>(kHeadroom, end_);
        buffer_.insert(buffer_.begin(), room, 0);
        pos_ += room;
        end_ += room;
    }
    buffer_[--pos_] = byte;
    atEnd_ = false;
}

std::span<const unsigned char> ByteStream::Peek() {
    if (pos_ == end_ && !Refill()) {
        atEnd_ = true;
        return {};
    }
    atEnd_ = false;
    return {buffer_.data() + pos_, end_ - pos_};
}

}  // namespace quenra
