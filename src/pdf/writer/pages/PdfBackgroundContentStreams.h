#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/compression/PdfFlateEncoderShelf.h"
#include "core/concurrency/WorkerPool.h"
#include "pdf/writer/objects/IPdfObjectStore.h"

namespace marlune::pdf::PdfWriter {

// Writes page content streams Flate-compressed, as AddFlateStreamObject
// does, while the compression runs on the worker pool: each stream is
// numbered at once and its bytes join the object table, in their place,
// when they are ready. The file is the same whatever the worker count.
//
// Equal contents share one object as they do through the table's cache.
// Only contents of equal length can be equal, so only then does a content
// wait for its own compression (and the earlier ones') to compare the
// cache identities; the identity is made on the worker.
//
// At most twice as many streams as workers are in flight; a further one
// waits for the oldest, so the memory held beyond the table's own is a few
// pages' contents. Ending the object abandons what is not yet done.
class PdfBackgroundContentStreams {
 public:
  explicit PdfBackgroundContentStreams(
      core::concurrency::WorkerPool& pool = core::concurrency::WorkerPool::Current());
  PdfBackgroundContentStreams(const PdfBackgroundContentStreams&) = delete;
  PdfBackgroundContentStreams& operator=(const PdfBackgroundContentStreams&) = delete;

  std::int32_t Add(IPdfObjectStore& objects, std::string content);

 private:
  PdfPendingStream Start(std::int32_t number, std::string content);
  void LimitInFlight();
  // The stream's identity, made here unless a worker has begun it; while a
  // worker is still at it, this thread makes other streams of ours that no
  // worker has begun rather than sleep (with other conversions on the
  // pool, their streams may be ahead of ours in its queue).
  const std::string& IdentityOf(PdfPendingStreamObject& stream);

  // Declared first so that it ends last, after every job is let go.
  core::concurrency::WorkerPool::Lease lease_;
  std::size_t inFlightLimit_;
  // Shared with the jobs: an abandoned one may still be running after this.
  std::shared_ptr<core::compression::PdfFlateEncoderShelf> encoders_ =
      std::make_shared<core::compression::PdfFlateEncoderShelf>();
  std::deque<PdfPendingStream> inFlight_;
  // Contents by length whose identity no later content has asked for yet,
  // and the object of each identity asked for.
  std::unordered_map<std::size_t, std::vector<std::pair<std::int32_t, PdfPendingStream>>> unsettledByLength_;
  std::unordered_map<std::string, std::int32_t> byIdentity_;
};

}  // namespace marlune::pdf::PdfWriter
