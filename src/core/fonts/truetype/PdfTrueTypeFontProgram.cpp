/*
 * Keeps the glyphs one use of a font has shown, with the texts they stand for, and derives from
 * them the embedded subset, its name, the ToUnicode pairs and the CID-to-glyph map. Recorded usage
 * goes to a GlyphUsageCapture when one is current for the instance, otherwise into usedGlyphs_ and
 * glyphTexts_ under usageLock_. The output methods read the usage as it stands at each call, so
 * record every glyph first and nothing between those calls, or the outputs describe different
 * glyph sets. Subsets come from a process-wide cache, while pins and alias codes belong to the
 * instance.
 */
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"

#include <cmath>
#include <map>

#include "core/Errors.h"
#include "core/compression/PdfFlateEncoder.h"
#include "core/fonts/shaping/GlyphUsageLog.h"
#include "core/fonts/shaping/LogicalText.h"
#include "core/fonts/truetype/PdfSubsetTag.h"
#include "core/fonts/truetype/PdfTrueTypeSubsetBuilder.h"
#include "core/fonts/truetype/SubsetFontFileCache.h"

namespace marlune::core::fonts {

namespace {

// A ligature keeps its full letter sequence, and ties resolve the same way in
// whatever order the texts were recorded.
bool ShouldReplace(const std::u16string& candidate, const std::u16string& recorded) {
  // With "f" recorded, "fi" replaces it. Between "A" and "B" the result is "A" whichever came
  // first.
  if (candidate.size() != recorded.size()) return candidate.size() > recorded.size();
  return candidate < recorded;
}

}  // namespace

PdfTrueTypeFontProgram::PdfTrueTypeFontProgram(std::shared_ptr<const PdfTrueTypeParsedFont> parsed)
    : parsed_(std::move(parsed)) {
  // Tests the member, because the parameter has already been moved from.
  if (!parsed_) throw ArgumentNullError("parsed");
  // A CIDFontType0 has no CID-to-glyph map, so a CFF font's codes must be its
  // glyph ids: no alias codes.
  pins_ = std::make_shared<PdfGlyphTextPins>(parsed_->CanonicalText(), parsed_->GlyphCount(),
                                             !parsed_->HasCffOutlines());
}

double PdfTrueTypeFontProgram::GetDescender(double size) const noexcept {
  return std::fabs(parsed_->Descent() * size / 1000.0);
}

void PdfTrueTypeFontProgram::RecordGlyphUsage(std::int32_t glyphId, char32_t scalar) {
  if (glyphId < 0) return;
  // While a capture is current, neither the log nor the used set hears of the glyph.
  // ShapeCapturingUsage later hands the captured records to ApplyUsage.
  if (auto* capture = GlyphUsageCapture::CurrentFor(this)) {
    capture->Add({std::nullopt, glyphId, scalar});
    return;
  }
  GlyphUsageLog::Report(this, glyphId, scalar);
  std::lock_guard guard(usageLock_);
  RecordScalarHoldingLock(glyphId, scalar);
}

// The caller must hold usageLock_. The mutex is not recursive, so taking it here would deadlock.
void PdfTrueTypeFontProgram::RecordScalarHoldingLock(std::int32_t glyphId, char32_t scalar) {
  usedGlyphs_.insert(glyphId);
  // Glyph 0 counts as used but gets no text.
  if (glyphId == 0) return;
  const std::u16string utf16 = ScalarToUtf16(scalar);
  const auto it = glyphTexts_.find(glyphId);
  // A repeated character whose stored text is already its own UTF-16 ends here, which spares the
  // ToLogicalText call.
  if (it != glyphTexts_.end() && it->second == utf16) return;
  RecordTextHoldingLock(glyphId, ToLogicalText(utf16));
}

void PdfTrueTypeFontProgram::RecordGlyphUsage(std::int32_t glyphId, std::u16string_view text) {
  if (glyphId < 0) return;
  if (auto* capture = GlyphUsageCapture::CurrentFor(this)) {
    capture->Add({std::u16string(text), glyphId, 0});
    return;
  }
  GlyphUsageLog::Report(this, glyphId, text);
  // Converted before locking, so the lock covers only the container updates.
  std::u16string logical = ToLogicalText(text);
  std::lock_guard guard(usageLock_);
  usedGlyphs_.insert(glyphId);
  if (glyphId > 0) RecordTextHoldingLock(glyphId, std::move(logical));
}

void PdfTrueTypeFontProgram::ApplyUsage(const std::vector<GlyphUsageRecord>& records) {
  if (records.empty()) return;
  // Usage given while this instance's usage is captured belongs to the
  // capture, as a recorded glyph does.
  if (auto* capture = GlyphUsageCapture::CurrentFor(this)) {
    for (const GlyphUsageRecord& record : records) capture->Add(record);
    return;
  }
  GlyphUsageLog::Report(this, records);
  // One lock covers the whole batch, so GetUsedGlyphIds on another thread sees all of its glyphs
  // or none.
  std::lock_guard guard(usageLock_);
  for (const GlyphUsageRecord& record : records) {
    if (!record.Text) {
      RecordScalarHoldingLock(record.GlyphId, record.Scalar);
      continue;
    }
    usedGlyphs_.insert(record.GlyphId);
    if (record.GlyphId > 0) RecordTextHoldingLock(record.GlyphId, ToLogicalText(*record.Text));
  }
}

void PdfTrueTypeFontProgram::RecordTextHoldingLock(std::int32_t glyphId, std::u16string text) {
  if (text.empty()) return;
  const auto it = glyphTexts_.find(glyphId);
  if (it == glyphTexts_.end()) {
    glyphTexts_.emplace(glyphId, std::move(text));
  } else if (ShouldReplace(text, it->second)) {
    it->second = std::move(text);
  }
}

void PdfTrueTypeFontProgram::ResetGlyphUsage() {
  std::lock_guard guard(usageLock_);
  usedGlyphs_.clear();
  glyphTexts_.clear();
  // Cleared in place rather than replaced: commands from ToTextShowCommand were given this same
  // object.
  pins_->Clear();
  // A kept result stands for usage recorded already: it goes with the usage.
  measuredAdvances_.Clear();
  textShows_.Clear();
}

std::vector<std::int32_t> PdfTrueTypeFontProgram::GetUsedGlyphIds() const {
  std::lock_guard guard(usageLock_);
  return {usedGlyphs_.begin(), usedGlyphs_.end()};
}

std::vector<std::pair<std::u16string, std::int32_t>> PdfTrueTypeFontProgram::GetGlyphToUnicodeMappings()
    const {
  std::vector<std::pair<std::u16string, std::int32_t>> result;
  {
    std::lock_guard guard(usageLock_);
    if (!glyphTexts_.empty()) {
      // The set iterates in ascending glyph order. A pinned text wins over the font's canonical
      // text, and that over the recorded one; a glyph with none of the three is left out.
      for (std::int32_t glyph : usedGlyphs_) {
        if (auto pinned = pins_->TryGetPinned(glyph)) {
          result.emplace_back(std::move(*pinned), glyph);
        } else if (auto canonical = parsed_->CanonicalText()->TryGet(glyph)) {
          result.emplace_back(std::move(*canonical), glyph);
        } else if (const auto it = glyphTexts_.find(glyph); it != glyphTexts_.end()) {
          result.emplace_back(it->second, glyph);
        }
      }
      return result;
    }
  }
  // Reached when no text was recorded. If U+0020 and U+00A0 both map to glyph 3, try_emplace keeps
  // the first, U+0020.
  std::map<std::int32_t, char32_t> smallest;
  for (const auto& [scalar, glyph] : parsed_->UnicodeToGlyph()->Entries())
    if (glyph > 0) smallest.try_emplace(glyph, scalar);  // entries ascend by scalar
  for (const auto& [glyph, scalar] : smallest) result.emplace_back(ScalarToUtf16(scalar), glyph);
  return result;
}

std::vector<std::pair<std::u16string, std::int32_t>> PdfTrueTypeFontProgram::GetUsedGlyphToUnicodeMappings()
    const {
  {
    // The lock ends with this block because GetGlyphToUnicodeMappings takes it again.
    std::lock_guard guard(usageLock_);
    if (glyphTexts_.empty()) return {};
  }
  return GetGlyphToUnicodeMappings();
}

std::vector<std::pair<std::u16string, std::int32_t>>
PdfTrueTypeFontProgram::GetCharacterCodeToUnicodeMappings() const {
  auto result = GetGlyphToUnicodeMappings();
  // Each alias code listed here relies on CidToGlyphMapFor to lead that code back to its glyph.
  for (auto& alias : pins_->GetAliases()) result.emplace_back(std::move(alias.Text), alias.Code);
  return result;
}

void PdfTrueTypeFontProgram::MergeTextPinsFrom(const PdfTrueTypeFontProgram& other) {
  if (&other == this) return;
  // Pins refer to glyph ids, which agree only between identical fonts. The pointer test spares the
  // fingerprint comparison when the parsed font is shared.
  if (other.parsed_ != parsed_ && other.parsed_->Fingerprint() != parsed_->Fingerprint())
    throw InvalidOperationError("Glyph text pins can only be merged for the same TrueType font program.");
  pins_->MergeFrom(*other.pins_);
}

std::shared_ptr<SubsetCacheEntry> PdfTrueTypeFontProgram::GetSubsetFontFileEntry(bool compact) const {
  // The glyph ids are a sorted snapshot. CidToGlyphMapFor relies on that order when it takes the
  // last one as the largest.
  SubsetCacheKey key(GetUsedGlyphIds(), compact, parsed_->Fingerprint());
  return SubsetFontFileCache::Instance().GetOrBuild(key, [&] {
    SubsetFontFile file =
        PdfTrueTypeSubsetBuilder::BuildSubsetFontFileUncached(*parsed_, key.UsedGlyphs, compact);
    return std::make_shared<SubsetCacheEntry>(key, std::move(file.FontFile), std::move(file.GlyphMap));
  });
}

std::pair<std::string, std::size_t> PdfTrueTypeFontProgram::BuildSubsetFontFile(
    bool compress, const CancellationToken& token) const {
  // The subset build does not take the token, so a cancellation during it is noticed only when
  // compression starts.
  token.ThrowIfCancellationRequested();
  const auto entry = GetSubsetFontFileEntry(true);
  if (!compress) return {entry->FontFile, entry->FontFile.size()};
  const auto compressed = SubsetFontFileCache::Instance().GetCompressed(entry, [&](const std::string& file) {
    token.ThrowIfCancellationRequested();
    compression::PdfFlateEncoder encoder;
    std::string bytes = encoder.Compress(file, token);
    token.ThrowIfCancellationRequested();
    return bytes;
  });
  return {*compressed, entry->FontFile.size()};
}

std::string PdfTrueTypeFontProgram::SubsetFontName() const {
  const auto entry = GetSubsetFontFileEntry(true);
  if (!entry->GlyphMap) return parsed_->FontName();
  const auto tag = [&] {
    const auto hash = parsed_->Fingerprint().ToHashBytes();
    return PdfSubsetTag::ApplyWithFontHash(parsed_->FontName(), *entry->GlyphMap, hash);
  };
  // The tag follows from the name, the font bytes and the subset's glyphs.
  // A subset is shared by every name the same bytes were opened under, so
  // the kept name serves only the name it was made for.
  constexpr std::size_t kTagAndPlus = 7;
  const auto kept = SubsetFontFileCache::Instance().GetTaggedName(entry, tag);
  // Skips six tag letters and the plus sign: a kept "ABCDEF+Foo" serves a program named "Foo",
  // while one named "Bar" computes its own name.
  if (std::string_view(*kept).substr(kTagAndPlus) == parsed_->FontName()) return *kept;
  return tag();
}

std::optional<std::string> PdfTrueTypeFontProgram::BuildCidToGlyphMap() const {
  return CidToGlyphMapFor(*GetSubsetFontFileEntry(true), pins_->GetAliases());
}

std::optional<std::string> PdfTrueTypeFontProgram::BuildCompressedCidToGlyphMap(
    compression::PdfFlateEncoder& encoder) const {
  const auto compress = [&encoder](const std::string& map) { return encoder.Compress(map, {}); };
  const auto aliases = pins_->GetAliases();
  const auto entry = GetSubsetFontFileEntry(true);
  // Alias codes come from this instance's pins, but the cache entry is shared by programs with the
  // same subset, so a map with aliases is compressed each time and not kept there.
  if (!aliases.empty()) {
    auto map = CidToGlyphMapFor(*entry, aliases);
    if (map) return compress(*map);
    return std::nullopt;
  }
  const auto compressed = SubsetFontFileCache::Instance().GetCompressedGlyphMap(entry, [&] {
    const auto map = CidToGlyphMapFor(*entry, aliases);
    return map ? compress(*map) : std::string();
  });
  // An empty string is the cached form of "no map needed". It cannot be confused with a real map,
  // whose Flate stream is never empty.
  if (compressed->empty()) return std::nullopt;
  return *compressed;
}

std::optional<std::string> PdfTrueTypeFontProgram::CidToGlyphMapFor(
    const SubsetCacheEntry& entry, const std::vector<PdfGlyphTextPins::Alias>& aliases) const {
  if (!entry.GlyphMap && aliases.empty()) return std::nullopt;
  // GlyphMap lists old ids by new id, and this inverts it: {0, 5, 9} gives 5 the new id 1 and 9
  // the new id 2. Without a GlyphMap the ids are unchanged.
  std::map<std::int32_t, std::int32_t> newIds;
  if (entry.GlyphMap)
    for (std::size_t i = 0; i < entry.GlyphMap->size(); ++i)
      newIds[(*entry.GlyphMap)[i]] = static_cast<std::int32_t>(i);
  const std::vector<std::int32_t>& used = entry.Key.UsedGlyphs;
  auto newIdOf = [&](std::int32_t glyph) -> std::int32_t {
    if (!entry.GlyphMap) return glyph;
    const auto it = newIds.find(glyph);
    return it == newIds.end() ? 0 : it->second;
  };
  std::int32_t largest = used.empty() ? 0 : used.back();
  // Aliases rule out this shortcut, since an alias code differs from the glyph it shows.
  if (aliases.empty()) {
    bool identity = true;
    for (std::int32_t glyph : used) identity = identity && newIdOf(glyph) == glyph;
    if (identity) return std::nullopt;
  }
  for (const auto& alias : aliases) largest = std::max(largest, alias.Code);
  // Two bytes for each code from 0 to the largest. With 9 as the largest the map has 20 bytes, and
  // glyph 9 with new id 2 puts 0 and 2 at offsets 18 and 19. Codes not written below stay 0, which
  // is .notdef.
  std::string map(2 * (static_cast<std::size_t>(largest) + 1), '\0');
  auto put = [&map](std::int32_t code, std::int32_t value) {
    // The high byte comes first, as a PDF CIDToGIDMap stream requires.
    map[2 * static_cast<std::size_t>(code)] = static_cast<char>((value >> 8) & 0xFF);
    map[2 * static_cast<std::size_t>(code) + 1] = static_cast<char>(value & 0xFF);
  };
  for (std::int32_t glyph : used)
    if (glyph >= 0 && glyph < parsed_->GlyphCount()) put(glyph, newIdOf(glyph));
  for (const auto& alias : aliases) put(alias.Code, newIdOf(alias.GlyphId));
  return map;
}

}  // namespace marlune::core::fonts
