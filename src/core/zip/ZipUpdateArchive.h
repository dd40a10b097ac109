#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/zip/ChangedEntry.h"

namespace marlune::core::zip {

// A ZIP archive held in memory and opened for update. The caller's bytes are
// copied, never written. On Close, entries keep their names and order and new
// ones follow; an entry never opened keeps its stored data byte for byte, an
// entry that was read or written is stored again deflated. Written entries
// carry a fixed DOS time, so the same input gives the same bytes.
//
// A damaged archive, directory or entry raises InvalidDataError, and nothing
// else does, so callers can tell a bad package from other failures.
class ZipUpdateArchive {
 public:
  // Largest entry content Read() inflates; a part beyond it is refused as
  // damaged rather than exhausting the host's memory. A template's parts are
  // merged, loaded and laid out after this read, each stage holding its own
  // form of them, so the bound keeps the whole conversion within memory.
  static constexpr std::int64_t kMaxEntryBytes = 64LL * 1024 * 1024;

  explicit ZipUpdateArchive(std::string_view bytes);
  ~ZipUpdateArchive();
  ZipUpdateArchive(const ZipUpdateArchive&) = delete;
  ZipUpdateArchive& operator=(const ZipUpdateArchive&) = delete;

  // Full names in archive order.
  std::vector<std::string> EntryNames() const;
  // Exact, case-sensitive lookup.
  bool Contains(std::string_view name) const;

  // The entry's content, inflated within kMaxEntryBytes and within the size
  // its header declares (an entry declaring more is refused before any of
  // it is inflated); marks it opened.
  std::string Read(std::string_view name);
  // Replaces the content of an existing entry (deflated).
  void Write(std::string_view name, std::string content);
  // Adds a new entry after the existing ones, deflated or stored.
  void Add(std::string_view name, std::string content, bool compress);

  // The written and added entries in archive order, without writing the
  // archive; their contents live until it is closed or destroyed. Entries
  // only read are left out: Close stores them again with their own content.
  std::vector<ChangedEntry> ChangedEntries() const;

  // Writes the archive and returns its bytes; the archive is unusable after.
  std::string Close();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace marlune::core::zip
