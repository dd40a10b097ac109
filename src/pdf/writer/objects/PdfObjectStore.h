#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/io/FileStream.h"
#include "pdf/writer/objects/IPdfObjectStore.h"
#include "pdf/writer/objects/PdfHeldBackObjects.h"

namespace marlune::pdf {

// The buffered object table: objects stay in memory up to a byte budget;
// the first object beyond it moves every object into an owner-only
// temporary file ("Vantrelox.Pdf-" + 32 hex digits + ".objects") whose name
// is removed at creation, so it never outlives the store.
class PdfObjectStore final : public IPdfObjectStore {
 public:
  static constexpr std::int64_t kMaxObjectBytes = 2'147'483'647;
  static constexpr std::size_t kCopyBufferBytes = 81'920;

  // A negative budget is an ArgumentOutOfRangeError for "memoryLimitBytes".
  explicit PdfObjectStore(std::int64_t memoryLimitBytes);
  ~PdfObjectStore() override;
  PdfObjectStore(const PdfObjectStore&) = delete;
  PdfObjectStore& operator=(const PdfObjectStore&) = delete;

  std::int32_t Count() const override;
  void Add(std::string bytes) override;
  void AddSegments(PdfStreamSegments segments) override;
  void AddPending(PdfPendingStream stream) override;
  void Set(std::int32_t index, std::string bytes) override;
  std::int32_t Reserve() override;
  PdfVisualResourceCache& VisualResources() override;

  // Waits for the pending streams and applies what waited behind them; the
  // readers below and the byte counts need it done (the readers do it).
  void Settle();

  // The bytes of entry `index`, read back from the spill file when needed.
  std::string Get(std::int32_t index);
  std::int64_t GetLength(std::int32_t index);
  // Streams entry `index` into the destination in 80 KiB slices, feeding
  // each slice to the digest first when one is given.
  void CopyTo(std::int32_t index, core::Stream& destination, core::crypto::Sha256* digest,
              const core::CancellationToken& token);
  // The first entry whose bytes equal these (spilled entries are read back
  // only when their length matches), or -1.
  std::int32_t IndexOf(std::string_view bytes);
  bool Contains(std::string_view bytes);
  // Every entry's bytes into target[arrayIndex...]; a negative index or a
  // target too short for them is an ArgumentOutOfRangeError for "arrayIndex".
  void CopyTo(std::span<std::string> target, std::int32_t arrayIndex);
  void Clear();
  // Closes and forgets the spill file; every later call is an
  // ObjectDisposedError naming "PdfObjectStore".
  void Dispose() noexcept;

  std::int64_t HeldBytes() const noexcept { return held_; }
  std::int64_t PeakHeldBytes() const noexcept { return peak_; }
  bool HasSpilled() const noexcept { return spill_ != nullptr; }
  std::int64_t LargestObjectBytes();
  const std::filesystem::path& SpillPath() const noexcept { return spillPath_; }

 private:
  struct Spilled {
    std::int64_t Offset = 0;
  };
  struct Entry {
    std::variant<std::string, PdfStreamSegments, Spilled> Data;
    std::int64_t Length = 0;
  };

  void ThrowIfDisposed() const;
  Entry& At(std::int32_t index);
  const Entry& At(std::int32_t index) const;
  void Store(Entry& entry, std::variant<std::string, PdfStreamSegments> data, std::int64_t length,
             std::int64_t oldHeld);
  void HoldBack(PdfHeldBackObjects::Change change);
  void ApplyHeldBack(bool wait);
  void Apply(std::int32_t index, PdfHeldBackObjects::Ready data);
  void EnsureSpillStorage();
  std::int64_t AppendToSpill(const std::variant<std::string, PdfStreamSegments>& data);
  void ReadSpilled(std::int64_t offset, std::int64_t length, std::uint8_t* target);

  std::int64_t limit_;
  std::int64_t held_ = 0;
  std::int64_t peak_ = 0;
  std::vector<Entry> entries_;
  PdfHeldBackObjects heldBack_;
  std::unique_ptr<core::FileStream> spill_;
  std::filesystem::path spillPath_;
  std::vector<std::uint8_t> copyBuffer_;
  PdfVisualResourceCache visualResources_;
  bool disposed_ = false;
};

}  // namespace marlune::pdf
