// A guard for tests of calls that must not wait (opening a FIFO, reading a device): a call that
// still runs when the time is up ends the test program with a message, so a regression fails
// the run instead of hanging it.  It works on any thread, the GUI thread of widget tests too.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace quenra::test {

class TimeLimit {
  public:
    explicit TimeLimit(std::string what, std::chrono::seconds limit = std::chrono::seconds(5))
        : what_(std::move(what)), watcher_([this, limit] { Watch(limit); }) {}
    ~TimeLimit() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        woken_.notify_one();
        watcher_.join();
    }
    TimeLimit(const TimeLimit&) = delete;
    TimeLimit& operator=(const TimeLimit&) = delete;

  private:
    void Watch(std::chrono::seconds limit) {
        std::unique_lock<std::mutex> lock(mutex_);
        if (woken_.wait_for(lock, limit, [this] { return done_; })) return;
        std::fprintf(stderr, "FAILED: still waiting after %lld s: %s\n",
                     static_cast<long long>(limit.count()), what_.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }

    std::string what_;
    std::mutex mutex_;
    std::condition_variable woken_;
    bool done_ = false;
    std::thread watcher_;  // last: starts once the rest is ready
};

}  // namespace quenra::test
