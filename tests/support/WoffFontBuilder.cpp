/*
 * Wraps an sfnt font as a WOFF file for tests. The header and table directory are reserved as
 * zeros first, then each table is appended and its directory entry filled in, and the total sizes
 * are written last, when they are known. Reads of the font are bounds-checked and throw when it is
 * too short.
 */
#include "support/WoffFontBuilder.h"

#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace marlune::test {
namespace {

std::uint32_t Read32(std::string_view data, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(data.at(at))) << 24 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(data.at(at + 1))) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(data.at(at + 2))) << 8 |
         static_cast<unsigned char>(data.at(at + 3));
}

void Put32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

std::string Compressed(std::string_view table) {
  uLongf size = compressBound(static_cast<uLong>(table.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(table.data()),
                static_cast<uLong>(table.size()), 9) != Z_OK)
    throw std::runtime_error("zlib compression failed");
  out.resize(size);
  // A table that does not shrink is stored as it is. Its two lengths are then equal, which tells a
  // reader not to inflate it.
  return out.size() < table.size() ? out : std::string(table);
}

}  // namespace

std::string BuildWoff(std::string_view sfnt) {
  const std::size_t count =
      static_cast<unsigned char>(sfnt.at(4)) << 8 | static_cast<unsigned char>(sfnt.at(5));
  std::string out(44 + 20 * count, '\0');
  out.replace(0, 4, "wOFF");
  Put32(out, 4, Read32(sfnt, 0));
  out[12] = static_cast<char>(count >> 8);
  out[13] = static_cast<char>(count);
  // The size of the unpacked font: header and directory, then each table rounded up to four bytes,
  // so 5 bytes count as 8.
  std::uint32_t sfntSize = 12 + 16 * static_cast<std::uint32_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t record = 12 + 16 * i;
    const std::string_view table = sfnt.substr(Read32(sfnt, record + 8), Read32(sfnt, record + 12));
    const std::string stored = Compressed(table);
    while (out.size() % 4 != 0) out.push_back('\0');
    const std::size_t entry = 44 + 20 * i;
    out.replace(entry, 4, sfnt.substr(record, 4));
    // Taken after the padding, so the offset is a multiple of four.
    Put32(out, entry + 4, static_cast<std::uint32_t>(out.size()));
    Put32(out, entry + 8, static_cast<std::uint32_t>(stored.size()));
    Put32(out, entry + 12, static_cast<std::uint32_t>(table.size()));
    Put32(out, entry + 16, Read32(sfnt, record + 4));
    out += stored;
    sfntSize += (static_cast<std::uint32_t>(table.size()) + 3) & ~3u;
  }
  Put32(out, 8, static_cast<std::uint32_t>(out.size()));
  Put32(out, 16, sfntSize);
  out[21] = 1;  // font version 1.0
  return out;
}

}  // namespace marlune::test
