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
  const std::lock_guard lock(lifecycle_);
  if (--leases_ != 0) return;
  std::vector<std::thread> threads;
  {
    const std::lock_guard queueLock(mutex_);
    stopping_ = true;
    threads.swap(threads_);
    queue_.clear();
  }
  wake_.notify_all();
  for (std::thread& thread : threads) thread.join();
  const std::lock_guard queueLock(mutex_);
  stopping_ = false;
}

void WorkerPool::Submit(std::shared_ptr<PoolJob> job) {
  if (maxWorkers_ == 0) return;
  {
    const std::lock_guard lock(mutex_);
    queue_.push_back(std::move(job));
    if (idle_ < queue_.size() && threads_.size() < maxWorkers_) {
      try {
        threads_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // No thread to be had: the jobs run on the threads that wait for them.
      }
    }
  }
  wake_.notify_one();
}

void WorkerPool::Work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (queue_.empty()) {
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      --idle_;
      continue;
    }
    std::shared_ptr<PoolJob> job = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    job->RunIfUnclaimed();
    job.reset();
    lock.lock();
  }
}

ScopedWorkerPool::ScopedWorkerPool(WorkerPool& pool) noexcept : previous_(scoped) {
  scoped = &pool;
}

ScopedWorkerPool::~ScopedWorkerPool() {
  scoped = previous_;
}

}  // namespace marlune::core::concurrency
