#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/io/FileStream.h"

namespace marlune::pdf {

// The position of a content in its store.
using PdfPageContentHandle = std::int32_t;

// Where one stored content lives: its offset in the spill file (0 while in
// memory), its bytes while in memory, and its length. Equal by value (the
// bytes by content), with a hash of the same members and a text form
// naming them in this order (the bytes by their count).
struct PageContentEntry {
  std::int64_t Offset = 0;
  std::optional<std::string> Bytes;
  std::int32_t Length = 0;

  friend bool operator==(const PageContentEntry&, const PageContentEntry&) = default;
  std::size_t Hash() const noexcept;
  std::string ToString() const;
};

// Keeps the content streams of laid-out pages between layout and
// serialisation within a memory budget (inclusive). The first content that
// does not fit moves everything into one owner-only temporary file
// ("Vantrelox.Pdf-" + 32 hex digits + ".pages", its name removed at
// creation), and every later content goes there.
class PdfPageContentStore {
 public:
  // A negative limit is an ArgumentOutOfRangeError for "memoryLimitBytes".
  explicit PdfPageContentStore(std::int64_t memoryLimitBytes);
  virtual ~PdfPageContentStore();
  PdfPageContentStore(const PdfPageContentStore&) = delete;
  PdfPageContentStore& operator=(const PdfPageContentStore&) = delete;

  // Takes the bytes over without copying.
  PdfPageContentHandle Store(std::string bytes);
  // In-memory content as stored; spilled content read back from the file.
  // A handle outside the store is an ArgumentOutOfRangeError for "handle".
  std::string ReadBytes(PdfPageContentHandle handle);
  // The same for a content read once: in-memory bytes are moved out, and
  // reading the handle again is an InvalidOperationError.
  std::string TakeBytes(PdfPageContentHandle handle);
  // A view of in-memory content, or none when it lives in the spill file.
  const std::string* TryPeek(PdfPageContentHandle handle) const;
  virtual void Dispose() noexcept;

  std::int64_t MemoryLimitBytes() const noexcept { return limit_; }
  std::int64_t InMemoryBytes() const noexcept { return inMemory_; }
  std::int64_t PeakInMemoryBytes() const noexcept { return peak_; }
  bool HasSpilled() const noexcept { return spill_ != nullptr; }
  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_.size()); }

 private:
  struct Entry : PageContentEntry {
    bool Taken = false;
  };

  void ThrowIfDisposed() const;
  void EnsureSpillStorage();
  std::int64_t Append(const std::string& bytes);

  std::int64_t limit_;
  std::int64_t inMemory_ = 0;
  std::int64_t peak_ = 0;
  std::vector<Entry> entries_;
  std::unique_ptr<core::FileStream> spill_;
  std::filesystem::path spillPath_;
  bool disposed_ = false;
};

}  // namespace marlune::pdf

template <>
struct std::hash<marlune::pdf::PageContentEntry> {
  std::size_t operator()(const marlune::pdf::PageContentEntry& entry) const noexcept { return entry.Hash(); }
};
