#include "core/fonts/cff/PdfCffCharStringSubsetter.h"

#include <algorithm>
#include <unordered_set>

#include "core/Errors.h"
#include "core/fonts/cff/CffStructures.h"

namespace marlune::core::fonts {

namespace {

constexpr std::int32_t kCharStringsOperator = 17;
constexpr char kEndChar = 14;

PdfCffCharStringSubset Refuse(std::string_view cff, const char* reason) {
  return PdfCffCharStringSubset::Unsupported(cff, reason);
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
  if (charStringsAt <= 0 || charStringsAt >= static_cast<std::int64_t>(cff.size()))
    return Refuse(cff, "The CFF Top DICT does not expose a valid CharStrings offset.");
  const cff::CffIndex charStrings = cff::ReadIndex(cff, charStringsAt);
  if (charStrings.Count != glyphCount)
    return Refuse(cff, "The CFF CharStrings count does not match the OpenType glyph count.");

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
  if (result.BlankedGlyphCount == 0) {
    result.Data = std::string(cff);
    result.SubsetCharStringDataLength = sourceDataLength;
    return result;
  }

  static constexpr char kBlank[] = {kEndChar};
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
  if (static_cast<std::int64_t>(index.size()) > sourceIndexLength)
    return Refuse(cff, "The rewritten CFF CharStrings INDEX grew beyond its original bounds.");

  // The zeros left behind compress away in the font stream.
  result.Data = std::string(cff);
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
    if (!cff::IsCffDataException(error)) throw;
    return PdfCffCharStringSubset::Unsupported(cffData, error.what());
  }
}

}  // namespace marlune::core::fonts
