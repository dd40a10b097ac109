/*
 * Fills a buffer from an absolute stream position, looping because one read may return fewer bytes
 * than asked; an empty buffer causes just the seek.
 */
#include "core/package/ZipBytes.h"

#include "core/Errors.h"

namespace marlune::core::ZipBytes {

void ReadExactlyAt(Stream& source, std::int64_t position, std::span<std::uint8_t> buffer) {
  source.Seek(position);
  while (!buffer.empty()) {
    const std::size_t count = source.Read(buffer);
    if (count == 0) throw InvalidDataError("The ZIP package ended before its declared metadata.");
    buffer = buffer.subspan(count);
  }
}

}  // namespace marlune::core::ZipBytes
