#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/CancellationToken.h"
#include "core/fonts/shaping/PdfGlyphTextPins.h"
#include "core/fonts/shaping/PdfPreparedTextShow.h"
#include "core/fonts/shaping/PdfTextMemo.h"
#include "core/fonts/shaping/PdfTextShapingOptions.h"
#include "core/fonts/shaping/PdfTextShowCommand.h"
#include "core/fonts/truetype/PdfTrueTypeParsedFont.h"

namespace marlune::core::compression {
class PdfFlateEncoder;
}

namespace marlune::core::fonts {

class SubsetCacheEntry;

// One use (normally one document's font slot) of a parsed TrueType font: the
// shared parsed state plus this use's record of the glyphs it showed and the
// texts they stand for. Made only by PdfFontProgramCache.
class PdfTrueTypeFontProgram {
 public:
  explicit PdfTrueTypeFontProgram(std::shared_ptr<const PdfTrueTypeParsedFont> parsed);
  // Programs are held through this type whatever their outlines.
  virtual ~PdfTrueTypeFontProgram() = default;

  const PdfTrueTypeParsedFont& Parsed() const noexcept { return *parsed_; }
  const std::shared_ptr<const PdfTrueTypeParsedFont>& ParsedFont() const noexcept { return parsed_; }
  const std::string& FontName() const noexcept { return parsed_->FontName(); }
  std::int32_t GetGlyphWidth1000(std::int32_t glyphId) const noexcept {
    return parsed_->GetGlyphWidth1000(glyphId);
  }
  double GetAscender(double size) const noexcept { return parsed_->Ascent() * size / 1000.0; }
  double GetDescender(double size) const noexcept;
  // The covering glyph of a scalar; 0 (.notdef) never counts as coverage.
  std::int32_t CoveringGlyph(char32_t scalar) const {
    return parsed_->UnicodeToGlyph()->CoveringGlyph(scalar);
  }

  // Usage recording; negative glyph ids are ignored.
  void RecordGlyphUsage(std::int32_t glyphId, char32_t scalar);
  void RecordGlyphUsage(std::int32_t glyphId, std::u16string_view text);
  void ResetGlyphUsage();
  std::vector<std::int32_t> GetUsedGlyphIds() const;

  // (text, glyph id) of every used glyph with a text, in glyph order; when no
  // text was recorded at all, the font's whole map (smallest scalar per glyph).
  std::vector<std::pair<std::u16string, std::int32_t>> GetGlyphToUnicodeMappings() const;
  // Empty when no text was recorded.
  std::vector<std::pair<std::u16string, std::int32_t>> GetUsedGlyphToUnicodeMappings() const;
  // The glyph mappings followed by every alias code: what ToUnicode holds.
  std::vector<std::pair<std::u16string, std::int32_t>> GetCharacterCodeToUnicodeMappings() const;
  // Different fonts are an InvalidOperationError.
  void MergeTextPinsFrom(const PdfTrueTypeFontProgram& other);

  const std::shared_ptr<PdfGlyphTextPins>& TextPins() const noexcept { return pins_; }

  // Shapes through the external shaper, else scalar by scalar; short
  // printable-ASCII texts are served from the font's run cache, replaying
  // their glyph usage on this instance.
  PdfGlyphRun ShapeText(std::u16string_view text, const PdfTextShapingOptions& options);
  // ShapeText sharing the cached run instead of copying it, for callers that
  // only read the run.
  std::shared_ptr<const PdfGlyphRun> ShapeTextShared(std::u16string_view text,
                                                     const PdfTextShapingOptions& options);
  // Told of a text that is about to be measured rather than answered from
  // the instance's width memo: work that belongs to a text's first
  // measurement under some settings (its diagnostics) is done once.
  class MeasureObserver {
   public:
    virtual void BeforeMeasuring(std::u16string_view text) = 0;

   protected:
    ~MeasureObserver() = default;
  };
  // The width of a text at a size (in the size's unit); 0 for empty text.
  double MeasureTextWidth(std::u16string_view text, bool fontUnits,
                          const std::shared_ptr<const text::OfficeTextFeatureSettings>& features,
                          const std::optional<std::string>& language,
                          const std::shared_ptr<const text::IOfficeTextShapingProvider>& provider,
                          text::PdfTextShapingMode mode, double size, MeasureObserver* observer = nullptr);
  // The width of a shaped run at a size; with fontUnits from the font's own
  // advances and the run's font-unit adjustments, not the rounded 1/1000 em.
  double MeasureShapedTextWidth(bool fontUnits, double size, const PdfGlyphRun& run) const;
  // Per glyph of the run, whether the font's tracking adjustment follows it.
  std::vector<bool> GetTrackingBoundaries(const PdfGlyphRun& run) const;
  std::int32_t MeasureDefaultLatinAdvanceWidth1000(std::u16string_view text,
                                                   const PdfTextShapingOptions& options);
  // The run's command, carrying this instance's text pins.
  PdfTextShowCommand ToTextShowCommand(const PdfGlyphRun& run) const;

  // The show commands an encoder in front of this instance made, by text and
  // settings, so that a text shown again costs a look-up (see PdfTextMemo).
  // Nothing is found or kept while the instance's usage is being captured.
  std::shared_ptr<const PdfPreparedTextShow> TryGetTextShow(const PdfTextMemoProbe& probe) const;
  void AddTextShow(const PdfTextMemoProbe& probe,
                   std::shared_ptr<const text::OfficeTextFeatureSettings> features,
                   std::shared_ptr<const PdfPreparedTextShow> show);
  // Takes the usage a prepared command still waits with; nothing when it
  // took it already.
  void RecordWaitingUsage(const PdfPreparedTextShow& show);

  // The compact subset for the current usage, from the process-wide cache.
  std::shared_ptr<SubsetCacheEntry> GetSubsetFontFileEntry(bool compact) const;
  // The embedded font file, Flate-compressed when asked; the second value is
  // the uncompressed length.
  std::pair<std::string, std::size_t> BuildSubsetFontFile(bool compress,
                                                          const CancellationToken& token) const;
  // The BaseFont name: tagged for a subset, plain for a whole font.
  std::string SubsetFontName() const;
  // The /CIDToGIDMap bytes, or none when the identity map serves.
  std::optional<std::string> BuildCidToGlyphMap() const;
  // The same bytes Flate-compressed. Without alias codes the map follows
  // from the subset alone, so it is compressed once and kept with it.
  std::optional<std::string> BuildCompressedCidToGlyphMap(compression::PdfFlateEncoder& encoder) const;

 private:
  std::optional<std::string> CidToGlyphMapFor(const SubsetCacheEntry& entry,
                                              const std::vector<PdfGlyphTextPins::Alias>& aliases) const;
  void RecordTextHoldingLock(std::int32_t glyphId, std::u16string text);
  void RecordScalarHoldingLock(std::int32_t glyphId, char32_t scalar);
  void ApplyUsage(const std::vector<GlyphUsageRecord>& records);
  std::shared_ptr<const PdfGlyphRun> ShapeAndRecordUsage(std::u16string_view text, bool memoise,
                                                         const PdfTextShapingOptions& options);
  // Texts the shaped-run memo may keep for these options.
  static bool IsMemoisable(std::u16string_view text, const PdfTextShapingOptions& options);
  // Records a memoised run's usage and provider runs again.
  void ReplayMemoEntry(const ShapedRunMemo::Entry& entry, const PdfTextShapingOptions& options);
  // Shapes with the shaper while capturing the glyph usage it records,
  // applies that usage and, when memoising, keeps run and usage in the memo;
  // none when the shaper gives no run.
  std::shared_ptr<const PdfGlyphRun> ShapeCapturingUsage(
      std::u16string_view text, bool memoise, const PdfTextShapingOptions& options,
      const std::function<std::optional<PdfGlyphRun>(const PdfTextShapingOptions&)>& shape);
  void ReplayUsage(const PdfGlyphRun& run);
  // The width of a non-empty text in 1/1000 em: the advance every measuring
  // path scales by size / 1000.
  double MeasureTextAdvance1000(std::u16string_view text, bool fontUnits,
                                const std::shared_ptr<const text::OfficeTextFeatureSettings>& features,
                                const std::optional<std::string>& language,
                                const std::shared_ptr<const text::IOfficeTextShapingProvider>& provider,
                                text::PdfTextShapingMode mode);
  // Whether results may be looked up and kept now: not while a capture
  // takes this instance's usage, which a kept result would then miss.
  bool MemoisesResults() const noexcept;

  std::shared_ptr<const PdfTrueTypeParsedFont> parsed_;
  std::shared_ptr<PdfGlyphTextPins> pins_;
  mutable std::mutex usageLock_;
  std::set<std::int32_t> usedGlyphs_;
  std::unordered_map<std::int32_t, std::u16string> glyphTexts_;
  // Emptied with the usage.
  PdfTextMemo<double> measuredAdvances_;
  PdfTextMemo<std::shared_ptr<const PdfPreparedTextShow>> textShows_;
};

}  // namespace marlune::core::fonts
