/*
 * Finds a table by walking the 16-byte directory records in order, checking each range against the
 * data before reading it. The result is a view into the caller's bytes, so it lives only as long
 * as they do.
 */
#include "core/fonts/truetype/SfntTables.h"

#include <cstdint>

namespace marlune::core::fonts {
namespace {

std::uint32_t ReadBig(std::string_view data, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int k = 0; k < size; ++k) value = (value << 8) | static_cast<unsigned char>(data[at + k]);
  return value;
}

bool Fits(std::string_view data, std::size_t at, std::size_t length) {
  // Subtracting instead of adding at + length keeps a huge length from wrapping past the check.
  return at <= data.size() && length <= data.size() - at;
}

}  // namespace

std::optional<std::string_view> FindSfntTable(std::string_view data, std::size_t offset,
                                              std::string_view tag) {
  if (!Fits(data, offset, 12)) return std::nullopt;
  const std::uint32_t count = ReadBig(data, offset + 4, 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::size_t record = offset + 12 + 16 * static_cast<std::size_t>(i);
    if (!Fits(data, record, 16)) return std::nullopt;
    if (data.substr(record, 4) != tag) continue;
    // Table offsets count from the start of the data, not from the face's directory.
    const std::size_t at = ReadBig(data, record + 8, 4);
    const std::size_t length = ReadBig(data, record + 12, 4);
    if (!Fits(data, at, length)) return std::nullopt;
    return data.substr(at, length);
  }
  return std::nullopt;
}

}  // namespace marlune::core::fonts
