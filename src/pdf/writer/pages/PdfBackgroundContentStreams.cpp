/*
 * Compresses page contents on pool workers while the calling thread hands out object numbers in
 * order. Add starts a job, compares identities only with contents of the same length, and either
 * returns an earlier object's number or appends the pending stream to the table. The in-flight
 * queue bounds the outstanding work and also gives IdentityOf other jobs to run while it waits.
 */
#include "pdf/writer/pages/PdfBackgroundContentStreams.h"

#include "core/crypto/Sha256.h"
#include "pdf/writer/objects/PdfWriterObjects.h"
#include "pdf/writer/pages/PdfVisualResourceCache.h"

namespace marlune::pdf::PdfWriter {

PdfBackgroundContentStreams::PdfBackgroundContentStreams(core::concurrency::WorkerPool& pool)
    : lease_(pool), inFlightLimit_(2 * static_cast<std::size_t>(pool.MaxWorkers())) {}

// The job captures its own share of the encoders and the moved content, so it needs nothing from
// this object once started.
PdfPendingStream PdfBackgroundContentStreams::Start(std::int32_t number, std::string content) {
  auto job = PdfPendingStreamObject::Job::Start(
      lease_,
      [number, content = std::move(content), encoders = encoders_](const core::CancellationToken& token) {
        std::string compressed = encoders->Compress(content, token);
        const std::string dictionary = FlateStreamDictionary(compressed.size());
        core::crypto::Sha256 digest;
        PdfPendingStreamObject::Bytes bytes;
        // The identity has to be taken before the next statement moves the compressed bytes away.
        bytes.Identity = PdfVisualResourceCache::Hash(digest, dictionary, compressed);
        bytes.Segments =
            PdfObjectBytes::CreateStreamObjectSegments(number, dictionary, std::move(compressed));
        return bytes;
      });
  return std::make_shared<PdfPendingStreamObject>(std::move(job));
}

std::int32_t PdfBackgroundContentStreams::Add(IPdfObjectStore& objects, std::string content) {
  const std::size_t length = content.size();
  // The number is built into the object's bytes, so nothing else may join the table before
  // AddPending. A duplicate leaves it unused: with 10 objects, 11 is tried, and the next object
  // takes 11 again.
  const std::int32_t number = objects.Count() + 1;
  PdfPendingStream stream = Start(number, std::move(content));
  const auto [sameLength, firstOfItsLength] = unsettledByLength_.try_emplace(length);
  if (firstOfItsLength) {
    sameLength->second.emplace_back(number, stream);
  } else {
    // Each earlier content is waited for once, when a content of its length
    // first follows it; from then on its identity answers from the map.
    for (const auto& [earlier, other] : sameLength->second) byIdentity_.emplace(IdentityOf(*other), earlier);
    // The emptied entry stays in the map, so a later content of this length still takes this
    // branch and is compared by identity.
    sameLength->second.clear();
    const auto [found, added] = byIdentity_.emplace(IdentityOf(*stream), number);
    if (!added) return found->second;
  }
  objects.AddPending(stream);
  inFlight_.push_back(std::move(stream));
  LimitInFlight();
  return number;
}

void PdfBackgroundContentStreams::LimitInFlight() {
  while (!inFlight_.empty() && inFlight_.front()->Ready()) inFlight_.pop_front();
  while (inFlight_.size() > inFlightLimit_) {
    IdentityOf(*inFlight_.front());
    inFlight_.pop_front();
  }
}

const std::string& PdfBackgroundContentStreams::IdentityOf(PdfPendingStreamObject& stream) {
  if (!stream.TryMakeHere()) {
    for (const PdfPendingStream& other : inFlight_) {
      if (stream.Ready()) break;
      other->TryMakeHere();
    }
  }
  return stream.Identity();
}

}  // namespace marlune::pdf::PdfWriter
