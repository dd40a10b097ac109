#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fonts/OfficeOpenTypeMetrics.h"
#include "core/fonts/OfficeOpenTypeTracking.h"
#include "core/fonts/shaping/PdfCanonicalGlyphText.h"
#include "core/fonts/shaping/PdfGlyphRun.h"
#include "core/fonts/shaping/PdfShortTextCache.h"
#include "core/fonts/shaping/ShapedRunMemo.h"
#include "core/fonts/truetype/PdfUnicodeGlyphMap.h"
#include "core/fonts/truetype/SubsetFontFingerprint.h"

namespace marlune::core::fonts {

// A default-Latin width with the (glyph id, text) usage it recorded.
struct PdfMeasuredText {
  std::int32_t Width1000 = 0;
  std::vector<std::pair<std::int32_t, std::u16string>> Usage;
};

// The short-text caches of one parsed font, shared by all its instances.
struct PdfTrueTypeTextCaches {
  PdfShortTextCache<std::shared_ptr<const PdfGlyphRun>> Runs;
  PdfShortTextCache<std::shared_ptr<const PdfMeasuredText>> Widths;
  ShapedRunMemo ShapedRuns;
  ScalarCoverageProofs CoverageProofs;
};

// The scaler tag of an OpenType file with CFF outlines ("OTTO").
inline constexpr std::uint32_t kOpenTypeCffScaler = 0x4F54544F;

// Font file bytes, shared and never changed once made.
using FontBytes = std::shared_ptr<const std::string>;

struct TrueTypeTableEntry {
  std::uint32_t Checksum = 0;
  std::uint32_t Offset = 0;
  std::uint32_t Length = 0;
};

// The parsed part of an sfnt font, TrueType (glyf) or OpenType/CFF, fixed
// once parsed and shared by every program instance made from it. Metrics are in 1/1000 em
// unless they say font units.
class PdfTrueTypeParsedFont {
 public:
  // Raises NotSupportedError with the fixed text of each failure, or an
  // ArgumentNullError ("data") for missing bytes. A blank name takes the
  // font's PostScript name.
  static std::shared_ptr<const PdfTrueTypeParsedFont> Parse(FontBytes data, std::string_view name);
  // The same reading of an OpenType file with CFF outlines ("OTTO"), under
  // its own messages; the glyph programs stay in the "CFF " table.
  static std::shared_ptr<const PdfTrueTypeParsedFont> ParseOpenTypeCff(FontBytes data, std::string_view name);

  bool HasCffOutlines() const noexcept { return cffOutlines_; }

  const std::string& FontData() const noexcept { return *data_; }
  const FontBytes& FontDataBytes() const noexcept { return data_; }
  const std::map<std::string, TrueTypeTableEntry>& Tables() const noexcept { return tables_; }
  const TrueTypeTableEntry* FindTable(std::string_view tag) const;
  // The bytes of a table, empty when absent.
  std::string_view TableData(std::string_view tag) const;

  std::int32_t UnitsPerEm() const noexcept { return unitsPerEm_; }
  std::int32_t GlyphCount() const noexcept { return static_cast<std::int32_t>(glyphWidths1000_.size()); }
  std::int32_t NumberOfHMetrics() const noexcept { return numberOfHMetrics_; }
  const std::vector<std::int32_t>& GlyphWidths1000() const noexcept { return glyphWidths1000_; }
  // The advance in 1/1000 em; an id outside the font gives the last glyph's
  // advance (500 when there is none).
  std::int32_t GetGlyphWidth1000(std::int32_t glyphId) const noexcept;
  // The advance in font units, under the same rule.
  std::int32_t GetGlyphAdvanceUnits(std::int32_t glyphId) const noexcept;

  const std::shared_ptr<const PdfUnicodeGlyphMap>& UnicodeToGlyph() const noexcept { return cmap_; }
  // The face has no non-breaking hyphen of its own: UnicodeToGlyph maps
  // U+2011 to its hyphen.
  bool BorrowsNonBreakingHyphen() const noexcept { return borrowsNonBreakingHyphen_; }
  const std::shared_ptr<const PdfCanonicalGlyphText>& CanonicalText() const noexcept { return canonical_; }
  const std::string& FontName() const noexcept { return fontName_; }
  const std::array<std::int32_t, 4>& FontBBox() const noexcept { return fontBBox_; }
  std::int32_t Ascent() const noexcept { return ascent_; }
  std::int32_t Descent() const noexcept { return descent_; }
  std::int32_t CapHeight() const noexcept { return capHeight_; }
  std::int32_t Flags() const noexcept { return flags_; }
  std::int32_t StemV() const noexcept { return stemV_; }
  double ItalicAngle() const noexcept { return italicAngle_; }
  bool NoSubsetting() const noexcept { return noSubsetting_; }
  const OfficeOpenTypeLineMetrics& LineMetrics() const noexcept { return lineMetrics_; }
  const OfficeOpenTypeDecorationMetrics& DecorationMetrics() const noexcept { return decorationMetrics_; }
  // The normal track of a TrueType font's trak table; null without one.
  const std::shared_ptr<const OfficeOpenTypeTracking>& Tracking() const noexcept { return tracking_; }

  PdfTrueTypeTextCaches& TextCaches() const noexcept { return textCaches_; }

  // SHA-256 of the whole font file, computed once on first use.
  const SubsetFontFingerprint& Fingerprint() const;

  // value × 1000 / unitsPerEm, halves away from zero.
  std::int32_t ScaleTo1000(double value) const noexcept;

 private:
  PdfTrueTypeParsedFont() = default;
  static std::shared_ptr<const PdfTrueTypeParsedFont> ParseKind(FontBytes data, std::string_view name,
                                                                bool cffOutlines);

  FontBytes data_;
  std::map<std::string, TrueTypeTableEntry> tables_;
  std::int32_t unitsPerEm_ = 0;
  std::int32_t numberOfHMetrics_ = 0;
  std::vector<std::int32_t> glyphWidths1000_;
  std::vector<std::uint16_t> advanceUnits_;
  std::shared_ptr<const PdfUnicodeGlyphMap> cmap_;
  bool borrowsNonBreakingHyphen_ = false;
  std::shared_ptr<const PdfCanonicalGlyphText> canonical_;
  std::string fontName_;
  std::array<std::int32_t, 4> fontBBox_{};
  std::int32_t ascent_ = 0;
  std::int32_t descent_ = 0;
  std::int32_t capHeight_ = 0;
  std::int32_t flags_ = 0;
  std::int32_t stemV_ = 0;
  double italicAngle_ = 0;
  bool noSubsetting_ = false;
  bool cffOutlines_ = false;
  OfficeOpenTypeLineMetrics lineMetrics_;
  OfficeOpenTypeDecorationMetrics decorationMetrics_;
  std::shared_ptr<const OfficeOpenTypeTracking> tracking_;
  mutable LazySubsetFontFingerprint fingerprint_;
  mutable PdfTrueTypeTextCaches textCaches_;
};

}  // namespace marlune::core::fonts
