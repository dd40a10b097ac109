#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>

namespace marlune::testsupport {

// Holds each of a fixed number of threads until all of them have arrived,
// once. Written over a mutex and a condition variable because the standard
// barrier and latch of the 32-bit Windows toolchain can lose a wake-up under
// Wine and leave the test hanging.
class ThreadGate {
 public:
  explicit ThreadGate(std::size_t threads) : waiting_(threads) {}
  ThreadGate(const ThreadGate&) = delete;
  ThreadGate& operator=(const ThreadGate&) = delete;

  void ArriveAndWait() {
    std::unique_lock lock(mutex_);
    if (waiting_ > 0 && --waiting_ == 0) {
      opened_.notify_all();
      return;
    }
    opened_.wait(lock, [this] { return waiting_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  std::size_t waiting_;
};

}  // namespace marlune::testsupport
