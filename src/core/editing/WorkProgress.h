// Long work on a whole text or file (reading, writing, replacing throughout) tells how far it has
// come and learns whether to go on.  The work says how much is done; the window decides how that
// looks and whether the user may stop it.
#pragma once

#include <cstdint>

namespace quenra {

class WorkProgress {
  public:
    virtual ~WorkProgress() = default;
    // `done` of `total` units of the work (bytes read or written, positions searched); `total`
    // is 0 when it is not known.  False when the work is to stop: the caller then puts back what
    // it changed and returns at once.  Cheap enough to call every few kilobytes.
    virtual bool Report(std::int64_t done, std::int64_t total) = 0;
};

// Reports to `progress` when there is one; true (go on) when there is none.
inline bool GoOn(WorkProgress* progress, std::int64_t done, std::int64_t total) {
    return progress == nullptr || progress->Report(done, total);
}

}  // namespace quenra
