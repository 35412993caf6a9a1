// A file written through a temporary file beside it, which replaces the target only once every
// byte was written, flushed and closed.  Until then the target stays as it was; a failure at
// any step removes the temporary file.  The command-line tools save this way (the window
// application has its toolkit's own equivalent).  A target that is a device or a pipe, such as
// /dev/stdout, cannot be replaced and is written in place.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "files/ByteSink.h"

namespace quenra {

class AtomicFileWriter final : public ByteSink {
  public:
    explicit AtomicFileWriter(std::filesystem::path target);
    ~AtomicFileWriter() override;  // discards what was not committed
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file; false when that is not possible (the folder is missing or
    // not writable, the target is a directory).
    bool Open();
    bool Write(std::string_view bytes) override;
    // Flushes and closes the temporary file and puts it in the target's place; false when any
    // write failed or the replacement did not happen (the target is then untouched).
    bool Commit();

  private:
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
};

}  // namespace quenra
