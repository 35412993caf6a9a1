// Where saving and the exports put their bytes.  The editor hands over a sink that writes into
// an atomically replaced file; tests hand over memory or a sink that fails on purpose.
#pragma once

#include <string>
#include <string_view>

namespace quenra {

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Takes all of `bytes`; false when they could not all be written.  After a false the writer
    // stops and reports the failure, so a sink need not accept anything further.
    virtual bool Write(std::string_view bytes) = 0;
};

// Collects everything in memory.
class StringSink final : public ByteSink {
  public:
    bool Write(std::string_view bytes) override {
        bytes_.append(bytes);
        return true;
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

}  // namespace quenra
