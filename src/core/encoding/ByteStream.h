// A buffered byte reader over a binary std::istream with give-back, the stream that SkipBom,
// the detectors and the line readers work on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <span>
#include <vector>

namespace quenra {

class ByteStream {
  public:
    static constexpr std::size_t kDefaultChunk = 64 * 1024;

    // `in` must be opened in binary mode and outlive the reader.  The reader consumes `in` in
    // chunks, so `in`'s own position runs ahead of the bytes handed out.
    explicit ByteStream(std::istream& in, std::size_t chunk = kDefaultChunk);
    ByteStream(const ByteStream&) = delete;
    ByteStream& operator=(const ByteStream&) = delete;

    // Next byte; false at the end of the data or on a read error (then AtEnd() holds).
    bool Read(unsigned char& byte) {
        if (pos_ < end_) {
            byte = buffer_[pos_++];
            return true;
        }
        return ReadSlow(byte);
    }

    // Puts a byte back: the next Read returns it, the last given back first.  Works after a
    // failed read too, and clears AtEnd(), so a short file is read again from its first byte.
    void GiveBack(unsigned char byte);

    // The last read failed (end of the data or an error) and nothing was given back since.
    bool AtEnd() const { return atEnd_; }
    // The underlying stream reported an error other than its end.
    bool Failed() const { return failed_; }

    // Bulk access for scanners: the bytes available without another read of the underlying
    // stream, refilling once when none are; empty means the end (and sets AtEnd()).
    std::span<const unsigned char> Peek();
    // Consumes n bytes of what Peek() returned.
    void Skip(std::size_t n) { pos_ += n; }

    // How many bytes the reader has taken from `in`, and their CRC-32 (zlib's), kept as they
    // arrive: a reader that went to the end of a file started at its first byte holds the
    // checksum of the whole file without a pass of its own.
    std::uint64_t BytesTaken() const { return taken_; }
    std::uint32_t ChecksumOfTaken() const { return crc_; }

  private:
    bool ReadSlow(unsigned char& byte);
    bool Refill();

    // Room kept before the data so that giving back after a refill needs no move.
    static constexpr std::size_t kHeadroom = 16;

    std::istream& in_;
    std::vector<unsigned char> buffer_;
    std::size_t chunk_;
    std::size_t pos_ = kHeadroom;
    std::size_t end_ = kHeadroom;
    bool atEnd_ = false;
    bool failed_ = false;
    std::uint64_t taken_ = 0;
    std::uint32_t crc_ = 0;
};

}  // namespace quenra
