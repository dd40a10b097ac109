/*
 * Decides whether a CID-keyed CFF font numbers its glyphs otherwise than by position, and whether
 * that keeps it from being embedded. One function walks the charset and stops at the first
 * mismatch. The other finds the Top DICT behind the Name INDEX, asks the first, and only then
 * tests the font's structure. Unreadable data throws out of the first but gives an empty answer
 * from the second.
 */
#include "core/fonts/cff/CffCidKeying.h"

#include "core/Errors.h"

namespace marlune::core::fonts::cff {

namespace {

constexpr std::int32_t kCharset = 15;
constexpr std::int32_t kCharStrings = 17;
constexpr std::int32_t kCharstringType = 1206;
constexpr std::int32_t kSyntheticBase = 1220;
constexpr std::int32_t kRos = 1230;
constexpr std::int32_t kFdArray = 1236;
constexpr std::int32_t kFdSelect = 1237;

std::uint32_t ReadUInt(std::string_view cff, std::int64_t at, int size) {
  if (at < 0 || static_cast<std::int64_t>(cff.size()) - at < size)
    throw NotSupportedError("The CFF data is truncated or invalid.");
  std::uint32_t value = 0;
  for (int k = 0; k < size; ++k) value = (value << 8) | static_cast<unsigned char>(cff[at + k]);
  return value;
}

}  // namespace

bool KeysGlyphsByOtherCids(std::string_view cff, const CffDict& top, std::int32_t glyphCount) {
  const CffDictEntry* charset = FindEntry(top, kCharset);
  if (!FindEntry(top, kRos) || !charset) return false;
  const std::int64_t at = charset->Integer(0);
  if (at < 3) return false;  // the predefined charsets belong to name-keyed fonts
  const std::uint32_t format = ReadUInt(cff, at, 1);
  if (format == 0) {
    // Format 0 holds one two-byte CID per glyph from glyph 1 on, glyph 0 being implied: the CID of
    // glyph 5 lies at at + 9.
    for (std::int32_t glyph = 1; glyph < glyphCount; ++glyph)
      if (ReadUInt(cff, at + 1 + 2 * static_cast<std::int64_t>(glyph - 1), 2) !=
          static_cast<std::uint32_t>(glyph))
        return true;
    return false;
  }
  if (format != 1 && format != 2) throw NotSupportedError("The CFF charset format is not supported.");
  // Ranges of consecutive CIDs: the font keeps glyph ids when each range
  // starts at the glyph it covers first.
  const int countSize = format == 1 ? 1 : 2;
  std::int64_t record = at + 1;
  for (std::int64_t glyph = 1; glyph < glyphCount; record += 2 + countSize) {
    if (ReadUInt(cff, record, 2) != glyph) return true;
    // The count field leaves out the first glyph of its range: a range at glyph 1 with count 9
    // covers glyphs 1 to 10, so the next must start at 11.
    glyph += 1 + static_cast<std::int64_t>(ReadUInt(cff, record + 2, countSize));
  }
  return false;
}

std::optional<std::string> FindUnembeddableCidKeying(std::string_view cff, std::int32_t glyphCount) {
  try {
    if (cff.size() < 4 || cff[0] != 1) return std::nullopt;
    const CffIndex names = ReadIndex(cff, static_cast<unsigned char>(cff[2]));
    const CffIndex tops = ReadIndex(cff, names.End);
    if (tops.Count == 0) return std::nullopt;
    const auto [start, length] = tops.GetObject(0);
    const CffDict top = ReadDict(cff, start, length);
    if (!KeysGlyphsByOtherCids(cff, top, glyphCount)) return std::nullopt;
    const CffDictEntry* type = FindEntry(top, kCharstringType);
    const CffDictEntry* fdSelect = FindEntry(top, kFdSelect);
    const std::uint32_t fdSelectFormat = fdSelect ? ReadUInt(cff, fdSelect->Integer(0), 1) : 0;
    // These are the conditions under which a re-keyed copy can be made, so there is nothing to
    // report. An absent charstring type means 2, the default.
    if (tops.Count == 1 && !FindEntry(top, kSyntheticBase) && (!type || type->Integer(0) == 2) &&
        FindEntry(top, kCharStrings) && FindEntry(top, kFdArray) && fdSelect &&
        (fdSelectFormat == 0 || fdSelectFormat == 3))
      return std::nullopt;
  } catch (const std::exception& error) {
    if (!IsCffDataException(error)) throw;
    return std::nullopt;
  }
  return "OpenType/CFF font numbers its glyphs by CIDs in a CFF form that cannot be re-keyed for embedding.";
}

}  // namespace marlune::core::fonts::cff
