#pragma once

#include <memory>
#include <string>

#include "core/concurrency/BackgroundJob.h"
#include "pdf/writer/objects/PdfObjectBytes.h"

namespace marlune::pdf {

// A stream object whose bytes a worker may still be making: the object's
// segments and the identity the shareable-stream cache would give them.
// Dropping the last reference abandons work not yet done.
class PdfPendingStreamObject {
 public:
  struct Bytes {
    PdfStreamSegments Segments;
    std::string Identity;
  };
  using Job = core::concurrency::BackgroundJob<Bytes>;

  explicit PdfPendingStreamObject(std::shared_ptr<Job> job) : job_(std::move(job)) {}
  ~PdfPendingStreamObject() { job_->Abandon(); }
  PdfPendingStreamObject(const PdfPendingStreamObject&) = delete;
  PdfPendingStreamObject& operator=(const PdfPendingStreamObject&) = delete;

  bool Ready() const { return job_->Done(); }
  // Makes the bytes here unless a worker has begun them; whether it did.
  bool TryMakeHere() { return job_->TryRunHere(); }
  // Wait for the bytes (making them here when no worker has begun) and
  // rethrow the work's failure.
  PdfStreamSegments TakeSegments() { return std::move(job_->Wait().Segments); }
  const std::string& Identity() { return job_->Wait().Identity; }

 private:
  std::shared_ptr<Job> job_;
};

using PdfPendingStream = std::shared_ptr<PdfPendingStreamObject>;

}  // namespace marlune::pdf
