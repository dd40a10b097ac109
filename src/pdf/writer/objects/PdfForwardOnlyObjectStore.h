#pragma once

#include <cstdint>
#include <vector>

#include "core/crypto/Sha256.h"
#include "core/io/Stream.h"
#include "pdf/writer/PdfFileVersion.h"
#include "pdf/writer/objects/IPdfObjectStore.h"
#include "pdf/writer/objects/PdfHeldBackObjects.h"

namespace marlune::pdf {

// The object table that writes each object to the output the moment it is
// final: the header goes out at construction, objects in emission order
// (the cross-reference table records their real offsets), the trailer at
// Complete. Nothing can be read back.
class PdfForwardOnlyObjectStore final : public IPdfObjectStore {
 public:
  PdfForwardOnlyObjectStore(core::Stream& destination, const core::CancellationToken& token,
                            PdfFileVersion fileVersion);
  ~PdfForwardOnlyObjectStore() override = default;

  std::int32_t Count() const override;
  void Add(std::string bytes) override;
  void AddSegments(PdfStreamSegments segments) override;
  void AddPending(PdfPendingStream stream) override;
  // Emits a reserved object; emitting one twice is an InvalidOperationError
  // "A forward-only PDF object cannot be emitted more than once.".
  void Set(std::int32_t index, std::string bytes) override;
  std::int32_t Reserve() override;
  PdfVisualResourceCache& VisualResources() override;

  // Every reserved object must have been emitted ("PDF object n was reserved
  // but never materialized."). Writes the cross-reference table and trailer
  // and returns the total bytes written.
  std::int64_t Complete(std::int32_t catalogObjectNumber, std::int32_t infoObjectNumber);
  std::int64_t LargestSerializedObjectBytes() const noexcept { return largest_; }

 private:
  void Check() const;
  // Emits now, or after the pending streams asked for earlier.
  void Request(std::size_t slot, std::variant<std::string, PdfStreamSegments, PdfPendingStream> data);
  void EmitHeldBack(bool wait);
  void Emit(std::size_t slot, std::initializer_list<std::string_view> segments);
  void WriteTracked(std::string_view bytes, bool digest);

  core::Stream& destination_;
  core::CancellationToken token_;
  core::crypto::Sha256 digest_;
  std::int64_t written_ = 0;
  std::vector<std::int64_t> offsets_;
  std::vector<bool> emitted_;  // asked for; the bytes may still be held back
  PdfHeldBackObjects heldBack_;
  std::int64_t largest_ = 0;
  PdfVisualResourceCache visualResources_;
  bool completed_ = false;
};

}  // namespace marlune::pdf
