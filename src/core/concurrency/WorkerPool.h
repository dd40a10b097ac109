#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace marlune::core::concurrency {

// Work handed to a pool. Whoever comes first runs it: a worker, or the
// thread that needs its result before any worker has started it.
class PoolJob {
 public:
  virtual ~PoolJob() = default;
  virtual void RunIfUnclaimed() noexcept = 0;
};

// A bounded set of worker threads shared by every conversion of the
// process. Workers start when work is queued and none is idle, up to the
// bound; with a bound of 0 nothing runs in the background and every job is
// run by the thread that waits for it.
//
// The workers live only while some conversion holds a lease: the last lease
// to end stops and joins them, on that conversion's own thread. So no
// thread of ours outlives a call into the library: a host that unloads the
// DLL or exits never meets a worker still running its code, and nothing is
// joined from DllMain or a static destructor (where joining deadlocks on the
// loader lock). The cost is a thread start per busy period, small beside
// the work that makes a thread worth starting.
class WorkerPool {
 public:
  // One core left to the calling thread, at most four workers.
  static unsigned DefaultWorkerCount() noexcept;
  // The process-wide pool, made on first use and never destroyed (a static
  // destructor must not meet a conversion still running on another thread).
  static WorkerPool& Shared();
  // The pool the calling thread's work goes to: the innermost
  // ScopedWorkerPool, else Shared().
  static WorkerPool& Current();

  explicit WorkerPool(unsigned maxWorkers);
  // Needs every lease to have ended.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  unsigned MaxWorkers() const noexcept { return maxWorkers_; }

  // Keeps the workers available; the last one to end joins them.
  class Lease {
   public:
    explicit Lease(WorkerPool& pool);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    WorkerPool& Pool() const noexcept { return pool_; }

   private:
    WorkerPool& pool_;
  };

  // Queues a job under a live lease. A job still queued when the last lease
  // ends is dropped from the queue; its owner runs it if it still wants it.
  void Submit(std::shared_ptr<PoolJob> job);

 private:
  void Acquire();
  void Release() noexcept;
  // An idle worker's own wakeup. Each worker sleeps on its own condition
  // variable and is signalled once per spell of idleness: signalling a
  // condition variable that several threads share, again before the last
  // one woken has run, can block the signaller until the scheduler gets
  // round to that one, and the signaller is a conversion handing over its
  // next stream.
  struct IdleWorker {
    std::condition_variable wake;
    bool woken = false;
  };

  void Work();

  const unsigned maxWorkers_;
  std::mutex lifecycle_;  // orders the first lease after the last one's join
  std::size_t leases_ = 0;
  std::mutex mutex_;
  std::deque<std::shared_ptr<PoolJob>> queue_;
  std::vector<std::thread> threads_;
  std::vector<IdleWorker*> idle_;  // each lives in its worker's frame
  bool stopping_ = false;
};

// Sends the calling thread's background work to another pool while it
// lives (tests choose the worker count this way).
class ScopedWorkerPool {
 public:
  explicit ScopedWorkerPool(WorkerPool& pool) noexcept;
  ~ScopedWorkerPool();
  ScopedWorkerPool(const ScopedWorkerPool&) = delete;
  ScopedWorkerPool& operator=(const ScopedWorkerPool&) = delete;

 private:
  WorkerPool* previous_;
};

}  // namespace marlune::core::concurrency
