#pragma once

#include <cstdint>
#include <string>

#include "core/CancellationToken.h"
#include "core/compression/PdfFlateEncoder.h"
#include "core/crypto/Sha256.h"
#include "core/io/Stream.h"
#include "pdf/writer/objects/PdfObjectBytes.h"
#include "pdf/writer/objects/PdfPendingStreamObject.h"
#include "pdf/writer/pages/PdfVisualResourceCache.h"

namespace marlune::pdf {

// The writer's object table for one serialisation pass: append-only, index
// i holds object number i + 1. Each store carries the cache of shareable
// resources and the one deflate state the pass reuses for its streams.
class IPdfObjectStore {
 public:
  virtual ~IPdfObjectStore() = default;
  virtual std::int32_t Count() const = 0;
  virtual void Add(std::string bytes) = 0;
  virtual void AddSegments(PdfStreamSegments segments) = 0;
  // A stream object numbered now whose bytes come later. Changes asked for
  // after it wait behind it and apply in call order once its bytes are
  // there; the first failure among them surfaces from a later call.
  virtual void AddPending(PdfPendingStream stream) = 0;
  // Replaces entry `index` (zero-based).
  virtual void Set(std::int32_t index, std::string bytes) = 0;
  // A placeholder for an object written later; returns its number.
  virtual std::int32_t Reserve() = 0;
  virtual PdfVisualResourceCache& VisualResources() = 0;
  core::compression::PdfFlateEncoder& Flate() { return flate_; }

 private:
  core::compression::PdfFlateEncoder flate_;
};

}  // namespace marlune::pdf
