/*
 * Exercises a pool whose threads are available through leases, and jobs that are started on a
 * lease and then waited for, polled or abandoned. Most jobs return the id of the thread they ran
 * on, which shows whether a worker or the waiting thread did the work. Where a test needs a job to
 * stay queued, it first parks the single worker on a gate job and waits until that job reports
 * that it has started.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/Errors.h"
#include "core/concurrency/BackgroundJob.h"
#include "core/concurrency/WorkerPool.h"
#include "support/ThreadGate.h"

namespace marlune::core::concurrency {
namespace {

using IdJob = BackgroundJob<std::thread::id>;

std::shared_ptr<IdJob> StartIdJob(WorkerPool::Lease& lease) {
  return IdJob::Start(lease, [](const CancellationToken&) { return std::this_thread::get_id(); });
}

// A job that holds its worker until the gate opens.
std::shared_ptr<BackgroundJob<int>> StartGateJob(WorkerPool::Lease& lease, std::shared_future<void> gate,
                                                 std::promise<void>* started = nullptr) {
  // The gate is copied into the job, but started is a bare pointer: the promise must live until
  // the job has signalled it.
  return BackgroundJob<int>::Start(lease, [gate, started](const CancellationToken&) {
    if (started) started->set_value();
    gate.wait();
    return 0;
  });
}

TEST(WorkerPool, WithoutWorkersTheWaitingThreadRunsTheJob) {
  WorkerPool pool(0);
  WorkerPool::Lease lease(pool);
  const auto job = StartIdJob(lease);
  // With no workers nothing can run the job before Wait does, so this holds without a race.
  EXPECT_FALSE(job->Done());
  EXPECT_EQ(job->Wait(), std::this_thread::get_id());
}

TEST(WorkerPool, ConcurrentLeasesShareTheBoundedWorkers) {
  WorkerPool pool(2);
  std::mutex mutex;
  std::set<std::thread::id> workers;
  // Every lease overlaps every other: were they to end one by one, the
  // pool would join its workers and start new ones, each with a new id.
  testsupport::ThreadGate allLeased(4);
  // Each thread keeps its lease until all four have collected their results, so no lease ends
  // while another thread still has jobs to wait for.
  testsupport::ThreadGate allDone(4);
  std::vector<std::thread> conversions;
  for (int c = 0; c < 4; ++c) {
    conversions.emplace_back([&] {
      WorkerPool::Lease lease(pool);
      allLeased.ArriveAndWait();
      std::vector<std::shared_ptr<IdJob>> jobs;
      for (int i = 0; i < 50; ++i) jobs.push_back(StartIdJob(lease));
      for (const auto& job : jobs) {
        const std::thread::id ranOn = job->Wait();
        const std::lock_guard lock(mutex);
        // Wait may run a queued job on the calling thread, so such runs are left out. Otherwise
        // four waiting threads and two workers could give up to six ids.
        if (ranOn != std::this_thread::get_id()) workers.insert(ranOn);
      }
      allDone.ArriveAndWait();
    });
  }
  for (std::thread& conversion : conversions) conversion.join();
  EXPECT_LE(workers.size(), 2u);
}

TEST(WorkerPool, WorkQueuedWhileTheWorkersSleepIsTakenWithoutItsOwner) {
  // The owner never waits, so a wakeup lost between a submission and an
  // idle worker leaves a job queued for good and the test hangs.
  WorkerPool pool(2);
  WorkerPool::Lease lease(pool);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::shared_ptr<IdJob>> jobs;
    // Rounds submit 1, 2, 3 or 4 jobs in turn, so the two workers meet fewer jobs than there are
    // workers, as many, and more.
    for (int i = 0; i < round % 4 + 1; ++i) jobs.push_back(StartIdJob(lease));
    for (const auto& job : jobs)
      while (!job->Done()) std::this_thread::yield();
  }
}

TEST(WorkerPool, AFailureReachesTheWaiterWithItsKindAndText) {
  // With 0 workers the exception arises inside Wait on this thread; with 1 it may have to cross
  // from the worker.
  for (const unsigned workers : {0u, 1u}) {
    SCOPED_TRACE(workers);
    WorkerPool pool(workers);
    WorkerPool::Lease lease(pool);
    const auto job = BackgroundJob<int>::Start(
        lease, [](const CancellationToken&) -> int { throw InvalidDataError("broken stream"); });
    try {
      job->Wait();
      FAIL();
    } catch (const InvalidDataError& error) {
      EXPECT_STREQ(error.what(), "broken stream");
    }
  }
}

TEST(WorkerPool, AbandonedWorkNeverRunsAndLetsGoOfWhatItHolds) {
  WorkerPool pool(1);
  WorkerPool::Lease lease(pool);
  std::promise<void> open;
  std::promise<void> started;
  const auto gate = StartGateJob(lease, open.get_future().share(), &started);
  // Once the gate job has started, the only worker is held, so the next job is certain to stay
  // queued.
  started.get_future().wait();

  auto held = std::make_shared<int>(7);
  const std::weak_ptr<int> watch = held;
  std::atomic<bool> ran = false;
  // Moving the pointer in makes the queued job its only owner, so the weak pointer tells when the
  // job's function is destroyed.
  auto queued = BackgroundJob<int>::Start(lease, [held = std::move(held), &ran](const CancellationToken&) {
    ran = true;
    return *held;
  });
  queued->Abandon();
  // The job object is still referenced through queued here, so it is Abandon itself that releases
  // the captures, not the end of the job.
  EXPECT_TRUE(watch.expired());
  open.set_value();
  gate->Wait();
  queued.reset();
  // The worker is free again and has skipped the abandoned job.
  EXPECT_NE(StartIdJob(lease)->Wait(), std::thread::id());
  EXPECT_FALSE(ran);
}

TEST(WorkerPool, AbandoningRunningWorkCancelsItsToken) {
  WorkerPool pool(1);
  WorkerPool::Lease lease(pool);
  std::promise<void> started;
  std::atomic<bool> cancelled = false;
  const auto job = BackgroundJob<int>::Start(lease, [&](const CancellationToken& token) {
    started.set_value();
    while (!token.IsCancellationRequested()) std::this_thread::yield();
    cancelled = true;
    return 0;
  });
  started.get_future().wait();
  job->Abandon();
  while (!job->Done()) std::this_thread::yield();
  // The job leaves its loop only after seeing the request on its token, so a job that finishes at
  // all has been cancelled.
  EXPECT_TRUE(cancelled);
}

TEST(WorkerPool, AJobLeftQueuedWhenTheLastLeaseEndsIsRunByItsOwner) {
  WorkerPool pool(1);
  std::shared_ptr<IdJob> late;
  {
    WorkerPool::Lease lease(pool);
    std::promise<void> open;
    std::promise<void> started;
    const auto gate = StartGateJob(lease, open.get_future().share(), &started);
    started.get_future().wait();
    // This job lines up behind the gate job, and the lease ends soon after the gate opens.
    late = StartIdJob(lease);
    open.set_value();
    gate->Wait();
  }
  // The worker may still reach the job before the lease ends, so any thread is accepted. What
  // matters is that Wait returns instead of hanging on a pool without workers.
  EXPECT_NE(late->Wait(), std::thread::id());
  // A new lease starts workers again.
  WorkerPool::Lease lease(pool);
  EXPECT_NE(StartIdJob(lease)->Wait(), std::thread::id());
}

TEST(WorkerPool, DefaultSizeLeavesACoreAndStaysSmall) {
  const unsigned workers = WorkerPool::DefaultWorkerCount();
  EXPECT_LE(workers, 4u);
  // hardware_concurrency may return 0 when the count is unknown; that case too must give no
  // workers.
  if (std::thread::hardware_concurrency() <= 1) {
    EXPECT_EQ(workers, 0u);
  }
  WorkerPool own(0);
  {
    // The replacement lasts as long as this object, hence the inner block: after it, Current must
    // be the shared pool again.
    const ScopedWorkerPool scope(own);
    EXPECT_EQ(&WorkerPool::Current(), &own);
  }
  EXPECT_EQ(&WorkerPool::Current(), &WorkerPool::Shared());
}

}  // namespace
}  // namespace marlune::core::concurrency
