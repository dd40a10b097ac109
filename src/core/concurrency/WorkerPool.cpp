/*
 * Submit queues a job and either wakes an idle worker or starts a thread, and Work takes jobs from
 * the front of the queue until the pool stops. Leases bracket all this: the last Release stops and
 * joins the threads, then resets the pool for the next lease. Where both locks are held,
 * lifecycle_ is taken before mutex_.
 */
#include "core/concurrency/WorkerPool.h"

#include <algorithm>
#include <system_error>

namespace marlune::core::concurrency {
namespace {

constexpr unsigned kMostWorkers = 4;

thread_local WorkerPool* scoped = nullptr;

}  // namespace

unsigned WorkerPool::DefaultWorkerCount() noexcept {
  const unsigned cores = std::thread::hardware_concurrency();
  // Eight cores give 4 workers, two give 1; one core, or an unknown count reported as 0, gives
  // none.
  return cores <= 1 ? 0 : std::min(cores - 1, kMostWorkers);
}

WorkerPool& WorkerPool::Shared() {
  static WorkerPool& pool = *new WorkerPool(DefaultWorkerCount());
  return pool;
}

WorkerPool& WorkerPool::Current() {
  return scoped ? *scoped : Shared();
}

WorkerPool::WorkerPool(unsigned maxWorkers) : maxWorkers_(maxWorkers) {}

WorkerPool::~WorkerPool() = default;

WorkerPool::Lease::Lease(WorkerPool& pool) : pool_(pool) {
  pool_.Acquire();
}

WorkerPool::Lease::~Lease() {
  pool_.Release();
}

void WorkerPool::Acquire() {
  const std::lock_guard lock(lifecycle_);
  ++leases_;
}

void WorkerPool::Release() noexcept {
  // Held through the join, so a new lease waits here until the pool has been reset.
  const std::lock_guard lock(lifecycle_);
  if (--leases_ != 0) return;
  std::vector<std::thread> threads;
  {
    const std::lock_guard queueLock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
    queue_.clear();
    for (IdleWorker* worker : idle_) worker->wake.notify_one();
  }
  // Joined without mutex_, which each worker must take again before it can see stopping_ and
  // leave.
  for (std::thread& thread : threads) thread.join();
  const std::lock_guard queueLock(mutex_);
  stopping_ = false;
  // These pointers led into the frames of workers that have now ended.
  idle_.clear();
}

void WorkerPool::Submit(std::shared_ptr<PoolJob> job) {
  if (maxWorkers_ == 0) return;
  IdleWorker* woken = nullptr;
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (!idle_.empty()) {
      woken = idle_.back();
      idle_.pop_back();
      // Set and taken off the idle list under the lock, so the next Submit picks another worker.
      woken->woken = true;
    } else if (threads_.size() < maxWorkers_) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // No thread to be had: the jobs run on the threads that wait for them.
      }
    }
  }
  // Outside the lock: a woken worker cannot end before this, since it ends
  // only when the last lease does, and the submitter holds one.
  if (woken) woken->wake.notify_one();
}

void WorkerPool::Work() {
  IdleWorker self;
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      self.woken = false;
      idle_.push_back(&self);
      self.wake.wait(lock, [&] { return stopping_ || self.woken; });
      // The queue is looked at again, since a busy worker may have taken the job first.
      continue;
    }
    std::shared_ptr<PoolJob> job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job->RunIfUnclaimed();
    // Dropped before locking again, so that a job's destructor does not run under mutex_.
    job.reset();
    lock.lock();
  }
}

// Scopes nest per thread and must end in reverse order on the thread that made them.
ScopedWorkerPool::ScopedWorkerPool(WorkerPool& pool) noexcept : previous_(scoped) {
  scoped = &pool;
}

ScopedWorkerPool::~ScopedWorkerPool() {
  scoped = previous_;
}

}  // namespace marlune::core::concurrency
