#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "core/CancellationToken.h"
#include "core/concurrency/WorkerPool.h"

namespace marlune::core::concurrency {

// Work whose result is wanted later: queued on a pool, run by
// a worker or, if none has started it when the result is wanted, by the
// waiting thread. A failure is kept and rethrown to whoever asks for the
// result, as if the work had run there.
template <class T>
class BackgroundJob final : public PoolJob {
 public:
  using Work = std::function<T(const CancellationToken&)>;

  explicit BackgroundJob(Work work) : work_(std::move(work)) {}

  static std::shared_ptr<BackgroundJob> Start(WorkerPool::Lease& lease, Work work) {
    auto job = std::make_shared<BackgroundJob>(std::move(work));
    lease.Pool().Submit(job);
    return job;
  }

  void RunIfUnclaimed() noexcept override { TryRunHere(); }

  // Runs the work on the calling thread unless someone has begun it;
  // whether it ran here.
  bool TryRunHere() noexcept {
    if (!Claim()) return false;
    Execute();
    return true;
  }

  bool Done() const {
    const std::lock_guard lock(mutex_);
    return state_ == State::Done;
  }

  // The result, once the work has ended; runs it here when nobody has.
  T& Wait() {
    if (Claim()) Execute();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return state_ == State::Done; });
    if (error_) std::rethrow_exception(error_);
    return *value_;
  }

  // Drops work not yet started (and what it holds); work under way is asked
  // to stop through its token. Waiting afterwards is not allowed.
  void Abandon() noexcept {
    Work dropped;
    const std::lock_guard lock(mutex_);
    if (state_ == State::Queued) {
      state_ = State::Abandoned;
      dropped.swap(work_);
    } else if (state_ == State::Running) {
      cancel_.Cancel();
    }
  }

 private:
  enum class State { Queued, Running, Done, Abandoned };

  bool Claim() noexcept {
    const std::lock_guard lock(mutex_);
    if (state_ != State::Queued) return false;
    state_ = State::Running;
    return true;
  }

  void Execute() noexcept {
    std::optional<T> value;
    std::exception_ptr error;
    try {
      value.emplace(work_(cancel_.Token()));
    } catch (...) {
      error = std::current_exception();
    }
    Work finished;
    {
      const std::lock_guard lock(mutex_);
      finished.swap(work_);
      value_ = std::move(value);
      error_ = std::move(error);
      state_ = State::Done;
    }
    done_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable done_;
  State state_ = State::Queued;
  Work work_;
  CancellationSource cancel_;
  std::optional<T> value_;
  std::exception_ptr error_;
};

}  // namespace marlune::core::concurrency
