// The stream over an opened file that OpenRegularFile hands out, shared by both systems: each
// gives a `Native` handle type with
//     std::ptrdiff_t Read(char* into, std::size_t size);  // bytes read, 0 at the end, -1 on error
//     bool SeekTo(std::uint64_t offset);
//     std::int64_t Size();  // the file's size in bytes, -1 when it has none (a pipe)
// which closes itself when destroyed.  Reads, seeks and the size (a seek to the end) are all the
// core asks of a file.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ios>
#include <istream>
#include <streambuf>
#include <utility>
#include <vector>

namespace quenra::platform {

template <typename Native>
class ReadFileBuffer final : public std::streambuf {
  public:
    explicit ReadFileBuffer(Native file) : file_(std::move(file)), buffer_(kBufferSize) {
        setg(buffer_.data(), buffer_.data(), buffer_.data());
    }

  protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        const std::ptrdiff_t n = file_.Read(buffer_.data(), buffer_.size());
        // The stream turns an exception here into its badbit: a read error is no end of file.
        if (n < 0) throw std::ios_base::failure("read error");
        setg(buffer_.data(), buffer_.data(), buffer_.data() + n);
        offset_ += std::uint64_t(n);
        if (n == 0) return traits_type::eof();
        return traits_type::to_int_type(*gptr());
    }

    // A read of at least a whole buffer goes straight into the caller's memory once the
    // buffered bytes are handed out: measuring a file reads it in blocks of a megabyte.
    std::streamsize xsgetn(char_type* into, std::streamsize count) override {
        std::streamsize done = 0;
        while (done < count) {
            const std::streamsize buffered = egptr() - gptr();
            if (buffered > 0) {
                const std::streamsize take = std::min(buffered, count - done);
                traits_type::copy(into + done, gptr(), std::size_t(take));
                gbump(int(take));
                done += take;
                continue;
            }
            if (count - done < std::streamsize(buffer_.size())) {
                if (traits_type::eq_int_type(underflow(), traits_type::eof())) break;
                continue;
            }
            const std::ptrdiff_t n = file_.Read(into + done, std::size_t(count - done));
            if (n < 0) throw std::ios_base::failure("read error");
            if (n == 0) break;
            offset_ += std::uint64_t(n);
            done += n;
        }
        return done;
    }

    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override {
        if ((which & std::ios_base::in) == 0) return pos_type(off_type(-1));
        // The position of the next byte handed out: the file's, less what is still buffered.
        const off_type here = off_type(offset_) - off_type(egptr() - gptr());
        off_type target = -1;
        if (dir == std::ios_base::beg) target = off;
        if (dir == std::ios_base::cur) target = here + off;
        if (dir == std::ios_base::end) {
            const std::int64_t size = file_.Size();
            if (size >= 0) target = off_type(size) + off;
        }
        if (target < 0) return pos_type(off_type(-1));
        if (target == here) return pos_type(here);
        if (!file_.SeekTo(std::uint64_t(target))) return pos_type(off_type(-1));
        offset_ = std::uint64_t(target);
        setg(buffer_.data(), buffer_.data(), buffer_.data());
        return pos_type(target);
    }

    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }

  private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    Native file_;
    std::vector<char> buffer_;
    std::uint64_t offset_ = 0;  // where the file's own position stands
};

// An istream that owns its buffer.
template <typename Native>
class ReadFileStream final : public std::istream {
  public:
    explicit ReadFileStream(Native file) : std::istream(nullptr), buffer_(std::move(file)) {
        rdbuf(&buffer_);
    }

  private:
    ReadFileBuffer<Native> buffer_;
};

}  // namespace quenra::platform
