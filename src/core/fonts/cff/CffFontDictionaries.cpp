/*
 * Gathers the Private DICTs and local subroutines that glyph programs depend on, together with a
 * table from glyph to dictionary. A name-keyed font gets a single dictionary filled from the Top
 * DICT, so callers index both kinds of font alike. For a CID-keyed font FDSelect is read first,
 * because its choices for the kept glyphs decide which FDArray members are parsed.
 */
#include "core/fonts/cff/CffFontDictionaries.h"

#include "core/Errors.h"

namespace marlune::core::fonts::cff {

namespace {

constexpr std::int32_t kPrivate = 18;
constexpr std::int32_t kSubrs = 19;
constexpr std::int32_t kRegistryOrderingSupplement = 1230;
constexpr std::int32_t kFdArray = 1236;
constexpr std::int32_t kFdSelect = 1237;

[[noreturn]] void Fail(const char* message) {
  throw NotSupportedError(message);
}

std::uint32_t ReadUInt(std::string_view cff, std::int64_t at, int size) {
  if (at < 0 || static_cast<std::int64_t>(cff.size()) - at < size)
    Fail("The CFF data is truncated or invalid.");
  std::uint32_t value = 0;
  for (int k = 0; k < size; ++k) value = (value << 8) | static_cast<unsigned char>(cff[at + k]);
  return value;
}

std::vector<std::uint8_t> ReadFdSelect(std::string_view cff, std::int64_t at, std::int32_t glyphCount,
                                       std::int32_t fdCount) {
  std::vector<std::uint8_t> selected(static_cast<std::size_t>(glyphCount), 0);
  const std::uint32_t format = ReadUInt(cff, at, 1);
  if (format == 0) {
    for (std::int32_t glyph = 0; glyph < glyphCount; ++glyph)
      selected[static_cast<std::size_t>(glyph)] = static_cast<std::uint8_t>(ReadUInt(cff, at + 1 + glyph, 1));
  } else if (format == 3) {
    const std::uint32_t ranges = ReadUInt(cff, at + 1, 2);
    for (std::uint32_t r = 0; r < ranges; ++r) {
      const std::int64_t record = at + 3 + 3 * static_cast<std::int64_t>(r);
      const std::uint32_t first = ReadUInt(cff, record, 2);
      const std::uint32_t fd = ReadUInt(cff, record + 2, 1);
      // This reads past the three-byte record into the next one. With firsts 0 and 40 and a
      // sentinel of 100, the two ranges cover glyphs 0 to 39 and 40 to 99.
      const std::uint32_t next = ReadUInt(cff, record + 3, 2);  // the next first, or the sentinel
      // Tested before the loop writes, since next bounds the indexes into selected. Equal values
      // make an empty range, which is accepted.
      if (next < first || next > static_cast<std::uint32_t>(glyphCount))
        Fail("The CFF FDSelect range is invalid.");
      for (std::uint32_t glyph = first; glyph < next; ++glyph)
        selected[glyph] = static_cast<std::uint8_t>(fd);
      // The final pass sees only values assigned to glyphs, so the dictionary named by an empty
      // range is caught here alone.
      if (static_cast<std::int32_t>(fd) >= fdCount)
        Fail("The CFF FDSelect references a missing font dictionary.");
    }
  } else {
    Fail("The CFF FDSelect format is not supported.");
  }
  // Checks format 0 values, and glyphs that no format 3 range covered: those still hold dictionary
  // 0, which is missing when FDArray is empty.
  for (const std::uint8_t fd : selected)
    if (fd >= fdCount) Fail("The CFF FDSelect references a missing font dictionary.");
  return selected;
}

void ReadPrivate(std::string_view cff, CffFontDictionary& dictionary, const CffDict& owner) {
  const CffDictEntry* entry = FindEntry(owner, kPrivate);
  if (!entry) return;
  const std::int64_t size = entry->Integer(0);
  const std::int64_t offset = entry->Integer(1);
  if (size < 0 || offset < 0 || offset + size > static_cast<std::int64_t>(cff.size()))
    Fail("The CFF Private DICT range is invalid.");
  dictionary.Private = ReadDict(cff, offset, size);
  if (const CffDictEntry* subrs = FindEntry(dictionary.Private, kSubrs)) {
    // The Subrs offset counts from the start of the Private DICT, not of the table: a Private DICT
    // at 500 with Subrs 40 has its INDEX at 540.
    dictionary.Subrs = ReadIndex(cff, offset + subrs->Integer(0));
    dictionary.SubrUsed.assign(static_cast<std::size_t>(dictionary.Subrs.Count), false);
  }
}

}  // namespace

CffFontDictionaries ReadFontDictionaries(std::string_view cff, const CffDict& top, std::int32_t glyphCount,
                                         const std::vector<std::int32_t>& keptGlyphs) {
  CffFontDictionaries result;
  result.CidKeyed = FindEntry(top, kRegistryOrderingSupplement) != nullptr;
  if (!result.CidKeyed) {
    result.Dictionaries.resize(1);
    ReadPrivate(cff, result.Dictionaries[0], top);
    result.GlyphDictionary.assign(static_cast<std::size_t>(glyphCount), 0);
    return result;
  }
  const CffDictEntry* fdArray = FindEntry(top, kFdArray);
  const CffDictEntry* fdSelect = FindEntry(top, kFdSelect);
  if (!fdArray || !fdSelect) Fail("A CID-keyed CFF font needs FDArray and FDSelect.");
  const CffIndex dictionaries = ReadIndex(cff, fdArray->Integer(0));
  result.GlyphDictionary = ReadFdSelect(cff, fdSelect->Integer(0), glyphCount, dictionaries.Count);
  std::vector<bool> selected(static_cast<std::size_t>(dictionaries.Count), false);
  // Kept ids must lie in [0, glyphCount), as they index GlyphDictionary directly.
  for (const std::int32_t glyph : keptGlyphs)
    selected[result.GlyphDictionary[static_cast<std::size_t>(glyph)]] = true;
  result.Dictionaries.resize(static_cast<std::size_t>(dictionaries.Count));
  for (std::int32_t fd = 0; fd < dictionaries.Count; ++fd) {
    // A skipped dictionary keeps its empty slot, so the numbers in GlyphDictionary stay valid
    // indexes.
    if (!selected[static_cast<std::size_t>(fd)]) continue;
    CffFontDictionary& dictionary = result.Dictionaries[static_cast<std::size_t>(fd)];
    const auto [start, length] = dictionaries.GetObject(fd);
    dictionary.Entries = ReadDict(cff, start, length);
    ReadPrivate(cff, dictionary, dictionary.Entries);
  }
  return result;
}

}  // namespace marlune::core::fonts::cff
