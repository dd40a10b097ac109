#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace marlune::test {

// The bytes of an installed font; the test is skipped by the caller when the
// file is absent (empty pointer).
std::shared_ptr<const std::string> LoadInstalledFont(const std::string& relativePath);

struct CraftedNameRecord {
  std::uint16_t Platform = 3, Encoding = 1, Language = 1033, NameId = 6;
  std::u16string Text;  // UTF-16BE for platforms 0 and 3, ASCII bytes otherwise
};

struct CraftedCmapSubtable {
  std::uint16_t Platform, Encoding;
  std::string Bytes;
};

// A small TrueType font assembled from its tables, for the cases no
// installed font shows.
struct CraftedFont {
  std::uint32_t Scaler = 0x00010000;
  std::uint16_t UnitsPerEm = 1000;
  std::vector<std::uint16_t> Advances{500, 600};
  std::optional<std::uint16_t> NumberOfHMetrics;  // default: one per advance
  std::optional<std::size_t> HmtxLength;          // cuts the hmtx table short
  std::optional<std::uint16_t> Os2Version = 3;    // none: no OS/2 table
  std::uint16_t FsType = 0;
  std::uint16_t WeightClass = 400;
  std::uint16_t WidthClass = 5;
  std::size_t Os2Length = 96;
  bool HasPost = true;
  std::size_t PostLength = 32;
  bool HasName = true;
  std::vector<CraftedNameRecord> Names{{3, 1, 1033, 6, u"Crafted-Regular"}};
  std::vector<CraftedCmapSubtable> Cmaps;  // default: (3,1) format 4 of U+0041 → 1
  // Outlines per glyph (empty: no outline); no glyf/loca when all are empty.
  std::vector<std::string> Outlines;
  std::uint16_t MacStyle = 0;
  std::int32_t ItalicAngle = 0;  // 16.16 fixed, in post
  bool HasHhea = true;
  // Tables added as they stand, e.g. "CFF " for an OpenType/CFF file.
  std::vector<std::pair<std::string, std::string>> ExtraTables;

  std::string Build() const;
};

std::string Format4Subtable(const std::vector<std::pair<char32_t, std::uint16_t>>& entries);
std::string Format12Subtable(
    const std::vector<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>>& groups);
// A simple outline of the given size (one contour, padding bytes).
std::string SimpleOutline(std::size_t size);
// A composite outline whose components are the given glyphs.
std::string CompositeOutline(const std::vector<std::uint16_t>& components);

std::shared_ptr<const std::string> Bytes(std::string data);

// The sum of the bytes read as big-endian 32-bit words, the last padded with
// zeros: a font table's checksum, worked out apart from the subsetter's own so
// that the tests check its sums rather than repeat them.
std::uint32_t WordSum(std::string_view bytes);

}  // namespace marlune::test
