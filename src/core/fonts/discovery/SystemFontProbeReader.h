#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/FileHandle.h"

namespace marlune::core::fonts {

// Reads a font file through the first 4,096 bytes, held in a buffer of the
// calling thread, so that table directories and face offsets cost no
// further reads. One reader per file; a reader must not outlive the next
// reader made on the same thread.
class SystemFontProbeReader {
 public:
  static constexpr std::size_t kProbeSize = 4'096;

  SystemFontProbeReader(const platform::FileHandle& file, std::int64_t fileLength);

  // count bytes at the file offset: a view of the probe when they lie in it,
  // else read from the file into spill. A range outside the file, or a file
  // that ends early, raises NotSupportedError "TrueType font table data is
  // truncated or invalid.".
  std::span<const std::uint8_t> Read(std::int64_t offset, std::size_t count,
                                     std::vector<std::uint8_t>& spill) const;
  // The same bytes copied into the destination.
  void ReadInto(std::int64_t offset, std::span<std::uint8_t> destination) const;

 private:
  void Check(std::int64_t offset, std::size_t count) const;
  void ReadFromFile(std::int64_t offset, std::span<std::uint8_t> destination) const;

  const platform::FileHandle& file_;
  std::int64_t fileLength_;
  std::span<const std::uint8_t> probe_;
};

// The calling thread's 65,536-byte name table buffer when the length fits,
// else a new buffer of that length (held in spill).
std::span<std::uint8_t> GetProbeNameTableBuffer(std::size_t length, std::vector<std::uint8_t>& spill);

}  // namespace marlune::core::fonts
