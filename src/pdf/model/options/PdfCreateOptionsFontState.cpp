/*
 * Condenses the font setup of the options into one 64-bit number and tells whether two option
 * objects hold the same fonts for measuring. FontConfigurationState feeds the default, header and
 * footer fonts, then embedded faces, named families, fallbacks and substitutions into one running
 * hash, so the order of these steps is part of the result. It first settles pending default
 * families and therefore is not const. HasSameMeasurementFonts leaves the hash aside and compares
 * revisions, entry counts and finally the entries themselves.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/CaseMapping.h"
#include "core/text/Utf.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"

// The fingerprint of the font configuration and the test that two option
// objects measure text alike.

namespace marlune::pdf {
namespace {

// 64-bit FNV-1a over fixed encodings of the values: integers as 8 bytes,
// least significant first; lengths as the bits of their value in points;
// texts as a presence byte and then their UTF-16 units, low byte first; byte
// arrays as a presence byte and then their bytes (no sizes).
class FontStateHash {
 public:
  std::uint64_t Value() const noexcept { return hash_; }

  void Byte(std::uint8_t value) noexcept { hash_ = (hash_ ^ value) * kPrime; }
  void Bool(bool value) noexcept { Byte(value ? 1 : 0); }
  void Integer(std::int64_t value) noexcept {
    const auto bits = static_cast<std::uint64_t>(value);
    // Shifting the unsigned value gives the same bytes on machines of either byte order: 0x0102
    // goes in as 02, 01 and six zero bytes.
    for (int shift = 0; shift < 64; shift += 8) Byte(static_cast<std::uint8_t>(bits >> shift));
  }
  void Length(core::OfficeLength length) noexcept { Integer(std::bit_cast<std::int64_t>(length.ToPoints())); }
  void Text(const std::optional<std::u16string>& text) noexcept {
    // Absent text adds a single 0 and empty text a single 1, so the two stay distinct.
    if (!text) return Byte(0);
    Byte(1);
    for (const char16_t unit : *text) {
      Byte(static_cast<std::uint8_t>(unit & 0xFF));
      Byte(static_cast<std::uint8_t>(unit >> 8));
    }
  }
  void Text(const std::optional<std::string>& utf8) {
    // Converting first makes a name hash alike from either encoding: U+00E9 goes in as E9 00, not
    // as its UTF-8 bytes C3 A9.
    Text(utf8 ? std::optional<std::u16string>(core::text::Utf8ToUtf16(*utf8)) : std::nullopt);
  }
  void Bytes(const PdfEmbeddedFont::Bytes& bytes) noexcept {
    if (!bytes) return Byte(0);
    Byte(1);
    for (const char byte : *bytes) Byte(static_cast<std::uint8_t>(byte));
  }

 private:
  static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ULL;
  static constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::uint64_t hash_ = kOffsetBasis;
};

template <typename Map>
std::size_t CountEntries(const std::optional<Map>& map) noexcept {
  // An absent map and an empty one both count as 0, so HasSameMeasurementFonts does not tell them
  // apart.
  return map ? map->Entries().size() : 0;
}

// Every entry of `other` is, under the same key, the very object `held` has.
template <typename Map>
bool HoldsSameObjects(const std::optional<Map>& held, const std::optional<Map>& other) {
  if (!other) return true;
  for (const auto& [key, value] : other->Entries()) {
    const auto* mine = held ? held->Find(key) : nullptr;
    if (mine == nullptr || *mine != value) return false;
  }
  return true;
}

}  // namespace

std::uint64_t PdfCreateOptions::FontConfigurationState() {
  ResolvePendingDefaultFontFamilies();
  FontStateHash hash;
  hash.Integer(static_cast<std::int64_t>(DefaultFont()));
  hash.Integer(static_cast<std::int64_t>(headerFont_));
  hash.Integer(static_cast<std::int64_t>(footerFont_));
  hash.Length(DefaultFontSize());
  hash.Length(headerFontSize_);
  hash.Length(FooterFontSize());
  hash.Bool(explicitDefaultFont_);
  hash.Bool(explicitHeaderFont_);
  hash.Bool(explicitFooterFont_);
  hash.Text(headerFontFamily_);
  hash.Text(footerFontFamily_);

  // An absent map adds nothing, the same as an empty one; no entry count goes in either.
  if (embeddedFonts_) {
    for (const auto& [face, font] : embeddedFonts_->Entries()) {
      hash.Integer(static_cast<std::int64_t>(face));
      hash.Bool(fallbackFontSlots_.contains(PdfStandardFontMapper::GetFontFamily(face)));
      hash.Text(font->FontName());
      hash.Bytes(font->Data());
      hash.Bool(font->SyntheticItalic());
      hash.Bool(font->SyntheticBold());
    }
  }

  if (namedFontFamilies_) {
    // Keys in UTF-16 code unit order.
    std::vector<std::pair<std::u16string, const std::pair<const std::string, FontFamilyPtr>*>> families;
    for (const auto& entry : namedFontFamilies_->Entries())
      families.emplace_back(core::text::Utf8ToUtf16(entry.first), &entry);
    // UTF-8 bytes would sort differently beyond U+FFFF: U+FF21 precedes U+1F600 there, while in
    // UTF-16 the latter starts with D83D and comes first.
    std::sort(families.begin(), families.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, entry] : families) {
      const core::fonts::PdfEmbeddedFontFamily& family = *entry->second;
      hash.Text(std::optional<std::u16string>(key));
      hash.Bool(promotedFallbackFamilyNames_.contains(entry->first));
      hash.Text(std::optional<std::string>(family.Name()));
      hash.Bool(family.UsesProgramFontNames());
      hash.Bytes(family.Regular());
      hash.Bytes(family.Bold());
      hash.Bytes(family.Italic());
      hash.Bytes(family.BoldItalic());
    }
  }

  if (embeddedFontFallbacks_) {
    // Candidates go in unsorted, so the same fonts in another order give another value.
    for (const PdfEmbeddedFontFallbackCandidatePtr& candidate : embeddedFontFallbacks_->Candidates()) {
      hash.Text(std::optional<std::string>(candidate->FontName()));
      hash.Integer(candidate->Style());
      hash.Bytes(candidate->Family()->Regular());
      // Count 1, start 0 and end 10FFFF are just what the loop below writes for one explicit range
      // over the whole of Unicode, so both forms hash alike.
      if (!candidate->UnicodeRanges()) {
        // Absent ranges stand for all of Unicode.
        hash.Integer(1);
        hash.Integer(0);
        hash.Integer(0x10FFFF);
        continue;
      }
      const auto& ranges = candidate->UnicodeRanges()->Ranges();
      hash.Integer(static_cast<std::int64_t>(ranges.size()));
      for (const core::fonts::OfficeFontUnicodeRange& range : ranges) {
        hash.Integer(range.Start);
        hash.Integer(range.End);
      }
    }
    for (const int slot : embeddedFontFallbacks_->FontSlots()) hash.Integer(slot);
  }

  if (fontFamilySubstitutions_) {
    std::vector<std::pair<std::u16string, const core::fonts::PdfFontFamilySubstitution*>> substitutions;
    for (const auto& [key, substitution] : *fontFamilySubstitutions_)
      substitutions.emplace_back(
          core::text::ToUpperInvariant(core::text::Utf8ToUtf16(substitution.SourceFontFamily())),
          &substitution);
    // Sources whose upper-cased names coincide keep the map's order, which the stable sort
    // preserves.
    std::stable_sort(substitutions.begin(), substitutions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, substitution] : substitutions) {
      hash.Text(std::optional<std::string>(substitution->SourceFontFamily()));
      hash.Text(std::optional<std::string>(substitution->TargetFontFamily()));
      hash.Integer(static_cast<std::int64_t>(substitution->Impact()));
    }
  }
  return hash.Value();
}

bool PdfCreateOptions::HasSameMeasurementFonts(const PdfCreateOptions& other) const {
  // Cheap tests come first. Equal revisions are not taken as proof of equal fonts, as the entries
  // are still compared below.
  if (fontRevision_ != other.fontRevision_ || measurementRevision_ != other.measurementRevision_ ||
      CountEntries(embeddedFonts_) != CountEntries(other.embeddedFonts_) ||
      CountEntries(namedFontFamilies_) != CountEntries(other.namedFontFamilies_))
    return false;
  const auto sameVersion = [](const auto& mine, const auto& theirs) {
    // The counts already match, so an empty map here means an empty or absent one there; testing
    // this first also avoids dereferencing an absent optional.
    return CountEntries(mine) == 0 ||
           std::decay_t<decltype(*mine)>::HaveSameEntries(&*mine, theirs ? &*theirs : nullptr);
  };
  if (sameVersion(embeddedFonts_, other.embeddedFonts_) &&
      sameVersion(namedFontFamilies_, other.namedFontFamilies_))
    return true;
  // The lookup runs one way, yet with equal counts and unique keys it proves equality: if both
  // hold 3 entries and the 3 of other are found here, nothing is left over.
  return HoldsSameObjects(embeddedFonts_, other.embeddedFonts_) &&
         HoldsSameObjects(namedFontFamilies_, other.namedFontFamilies_);
}

}  // namespace marlune::pdf
