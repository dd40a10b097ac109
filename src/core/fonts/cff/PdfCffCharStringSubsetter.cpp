/*
 * Replaces unused glyph programs with a one-byte program inside a copy of the table. Subset checks
 * the structure, has the kept programs examined for dependence on other glyphs, then builds a new
 * CharStrings INDEX and lays it over the old one. A failure takes one of two routes, a direct
 * refusal or a bad-data exception caught in Create, and both hand back the input whole with a
 * reason. Nothing is written until all checks have passed.
 */
#include "core/fonts/cff/PdfCffCharStringSubsetter.h"

#include <algorithm>
#include <unordered_set>

#include "core/Errors.h"
#include "core/fonts/cff/CffCharStringAnalyzer.h"
#include "core/fonts/cff/CffFontDictionaries.h"
#include "core/fonts/cff/CffStructures.h"

namespace marlune::core::fonts {

namespace {

constexpr std::int32_t kCharStringsOperator = 17;
constexpr char kEndChar = 14;

PdfCffCharStringSubset Refuse(std::string_view cff, const char* reason) {
  return PdfCffCharStringSubset::Unsupported(cff, reason);
}

// Whether a kept glyph ends in the accented-character form of endchar,
// which draws two other glyphs that blanking would empty.
bool DrawsAccentedCharacter(std::string_view cff, std::int32_t topStart, std::int32_t topLength,
                            const cff::CffIndex& charStrings, const std::vector<std::int32_t>& kept) {
  // These four INDEXes lie back to back after the header, and no offset in the Top DICT leads to
  // them, so each is found through the End of the one before.
  const cff::CffIndex names = cff::ReadIndex(cff, static_cast<unsigned char>(cff[2]));
  const cff::CffIndex topDicts = cff::ReadIndex(cff, names.End);
  const cff::CffIndex strings = cff::ReadIndex(cff, topDicts.End);
  const cff::CffIndex globalSubrs = cff::ReadIndex(cff, strings.End);
  const cff::CffDict top = cff::ReadDict(cff, topStart, topLength);
  cff::CffFontDictionaries dictionaries = cff::ReadFontDictionaries(cff, top, charStrings.Count, kept);
  cff::CffCharStringAnalyzer analyzer(cff, globalSubrs);
  for (const std::int32_t glyph : kept) {
    // Local subroutine numbers mean different programs in different font dictionaries, so each
    // glyph is analyzed with the subroutines of the dictionary it selects.
    auto& fd = dictionaries.Dictionaries[dictionaries.GlyphDictionary[static_cast<std::size_t>(glyph)]];
    const auto [start, length] = charStrings.GetObject(glyph);
    if (analyzer.AnalyzeGlyph(fd.Subrs, fd.SubrUsed, start, length) ==
        cff::CffCharStringAnalyzer::Outcome::AccentedEndChar)
      return true;
  }
  return false;
}

PdfCffCharStringSubset Subset(std::string_view cff, const std::vector<std::int32_t>& usedGlyphIds,
                              std::int32_t glyphCount) {
  if (cff.size() < 4 || cff[0] != 1)
    return Refuse(cff, "Only CFF1 data can be subset through the OpenType CFF path.");
  const auto headerSize = static_cast<unsigned char>(cff[2]);
  if (headerSize < 4 || headerSize > cff.size()) return Refuse(cff, "The CFF header size is invalid.");
  const cff::CffIndex names = cff::ReadIndex(cff, headerSize);
  const cff::CffIndex topDicts = cff::ReadIndex(cff, names.End);
  if (topDicts.Count != 1) return Refuse(cff, "Only single-font CFF1 data can be subset.");
  const auto [topStart, topLength] = topDicts.GetObject(0);
  const std::int64_t charStringsAt =
      cff::FindTopDictionaryInteger(cff, kCharStringsOperator, topStart, topLength);
  // A missing operator comes back as -1 and is refused here as well.
  if (charStringsAt <= 0 || charStringsAt >= static_cast<std::int64_t>(cff.size()))
    return Refuse(cff, "The CFF Top DICT does not expose a valid CharStrings offset.");
  const cff::CffIndex charStrings = cff::ReadIndex(cff, charStringsAt);
  // Glyph ids serve directly as CharStrings indexes, which holds only if both sides count the same
  // glyphs.
  if (charStrings.Count != glyphCount)
    return Refuse(cff, "The CFF CharStrings count does not match the OpenType glyph count.");

  // Glyph 0 is kept even when no text uses it, and the set drops duplicates: used ids 5, 5 and 9
  // retain three glyphs.
  std::unordered_set<std::int32_t> kept{0};
  for (const std::int32_t id : usedGlyphIds) {
    if (id < 0 || id >= charStrings.Count)
      return Refuse(cff, "A used glyph identifier is outside the CFF CharStrings range.");
    kept.insert(id);
  }
  const std::int64_t sourceDataLength = charStrings.End - charStrings.DataStart;
  PdfCffCharStringSubset result;
  result.GlyphCount = charStrings.Count;
  result.RetainedGlyphCount = static_cast<std::int32_t>(kept.size());
  result.BlankedGlyphCount = charStrings.Count - result.RetainedGlyphCount;
  result.SourceCharStringDataLength = sourceDataLength;
  // With nothing to blank the table is returned as it is: IsSubset stays false, no reason is given
  // and the two INDEX lengths stay 0.
  if (result.BlankedGlyphCount == 0) {
    result.Data = std::string(cff);
    result.SubsetCharStringDataLength = sourceDataLength;
    return result;
  }

  // The set has no order, while ReadFontDictionaries asks for ascending ids.
  std::vector<std::int32_t> sortedKept(kept.begin(), kept.end());
  std::sort(sortedKept.begin(), sortedKept.end());
  if (DrawsAccentedCharacter(cff, topStart, topLength, charStrings, sortedKept))
    return Refuse(cff,
                  "A used glyph program draws an accented character from two other glyphs (endchar with four "
                  "operands), so no glyph program can be left out.");

  static constexpr char kBlank[] = {kEndChar};
  // These are views into cff or kBlank, not copies, so both must outlive BuildIndex. Every glyph
  // gets an entry, blank or not, because its position is its id.
  std::vector<std::string_view> programs;
  programs.reserve(static_cast<std::size_t>(charStrings.Count));
  std::int64_t total = 0;
  for (std::int32_t glyph = 0; glyph < charStrings.Count; ++glyph) {
    if (kept.contains(glyph)) {
      const auto [start, length] = charStrings.GetObject(glyph);
      programs.push_back(cff.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length)));
    } else {
      programs.emplace_back(kBlank, 1);
    }
    total += static_cast<std::int64_t>(programs.back().size());
  }
  const std::string index = cff::BuildIndex(programs, total);
  const std::int64_t sourceIndexLength = charStrings.End - charStrings.Start;
  // Blanking can also lengthen the data, as a program of 0 bytes becomes one of 1. A larger INDEX
  // would overwrite whatever follows it in the table.
  if (static_cast<std::int64_t>(index.size()) > sourceIndexLength)
    return Refuse(cff, "The rewritten CFF CharStrings INDEX grew beyond its original bounds.");

  // The zeros left behind compress away in the font stream.
  result.Data = std::string(cff);
  // The new INDEX starts where the old one did, so the CharStrings offset in the Top DICT stays
  // right. Clearing first removes the old tail: 2500 bytes written over 9000 leave 6500 zeros.
  std::fill_n(result.Data.begin() + charStrings.Start, sourceIndexLength, '\0');
  std::copy(index.begin(), index.end(), result.Data.begin() + charStrings.Start);
  result.IsSubset = true;
  result.SubsetCharStringDataLength = total;
  result.SourceCharStringIndexLength = sourceIndexLength;
  result.SubsetCharStringIndexLength = static_cast<std::int64_t>(index.size());
  return result;
}

}  // namespace

PdfCffCharStringSubset PdfCffCharStringSubsetter::Create(std::string_view cffData,
                                                         const std::vector<std::int32_t>& usedGlyphIds,
                                                         std::int32_t glyphCount) {
  try {
    return Subset(cffData, usedGlyphIds, glyphCount);
  } catch (const std::exception& error) {
    // An error that does not stand for bad data is passed on, so a fault of the program is not
    // reported as an unsupported font.
    if (!cff::IsCffDataException(error)) throw;
    return PdfCffCharStringSubset::Unsupported(cffData, error.what());
  }
}

}  // namespace marlune::core::fonts
