// The window looks busy while a command reads or writes the whole text, and looks as before
// however the command ends.
#pragma once

#include "documents/DocumentHost.h"

namespace quenra {

class BusyGuard {
  public:
    explicit BusyGuard(DocumentHost& host) : host_(host) { host_.ShowBusy(true); }
    ~BusyGuard() { host_.ShowBusy(false); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

  private:
    DocumentHost& host_;
};

}  // namespace quenra
