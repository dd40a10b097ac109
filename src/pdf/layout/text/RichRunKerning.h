#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/layout/text/RichSeg.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

class RunKerningFont;

// Kerning between adjacent segments of different runs (a word split over
// two runs of one style, a token joined again after a split). The text
// encoder kerns inside one run; this positions the glyphs of a span of
// compatible segments as one sequence with the font's kerning, so that the
// breaker fits tokens with their kerned widths and a final line carries the
// kerning in its segments' KerningAdjustment and PreparedGlyphs. One object
// per breaker call; all work is charged to one budget of 1,000,000 units.
// Encoded commands, fonts and span results are kept for the object's life.
class RichRunKerning {
 public:
  static constexpr std::int64_t kWorkBudget = 1'000'000;

  explicit RichRunKerning(PdfCreateOptions* options);

  // InvalidDataError "PDF text layout exceeds the cross-run kerning work
  // limit." when the amount no longer fits the budget.
  void SpendWork(std::int64_t amount);
  std::int64_t Work() const noexcept { return work_; }

  // Whether the two may be kerned across: options with the built-in shaper,
  // same face, size, baseline, scaling, spacing and features with "kern" on,
  // no inline element, preserved glyphs, white space or control at the join,
  // no tab, break or separator between them, left-to-right text that needs
  // no complex shaping.
  bool Compatible(const RichSeg& left, const RichSeg& right);
  // Extra kerning created by joining the two lists.
  double MeasureJoin(std::span<const RichSeg> left, std::span<const RichSeg> right);
  // Extra kerning between the line's compatible tail and the next segment.
  double MeasureBoundary(std::span<const RichSeg> line, const RichSeg* next);
  // Kerning of the segment followed by its followers.
  double MeasureWordAdjustment(const RichSeg& segment, std::span<const RichSeg> followers);
  // Total kerning of the segments.
  double GetAdjustment(std::span<const RichSeg> segments);
  // Total kerning over maximal compatible spans; with apply, each segment
  // of a span takes its kerning as KerningAdjustment and, when its glyphs
  // moved, the kerned glyphs as PreparedGlyphs.
  double PositionSpans(std::span<RichSeg> segments, bool apply);
  void Apply(std::vector<RichSeg>& line) { PositionSpans(line, true); }

 private:
  // A segment's command by the style it is encoded in (its text is the
  // cache's key).
  struct CommandEntry {
    PdfStandardFont Font = PdfStandardFont::Helvetica;
    std::optional<core::fonts::PdfNamedFontFace> NamedFont;
    bool PreservesPaintedGlyphs = false;
    double HorizontalTextScaling = 100;
    double FontSizeScale = 1;
    core::text::OfficeTextDirection TextDirection = core::text::OfficeTextDirection::Auto;
    PdfTextRun::FeatureSettingsPtr FeatureSettings;
    std::shared_ptr<const core::fonts::PdfPreparedTextShow> Command;
  };
  // The program of a face, null for one that has none.
  struct FontEntry {
    PdfStandardFont Font = PdfStandardFont::Helvetica;
    std::optional<core::fonts::PdfNamedFontFace> NamedFont;
    PdfCreateOptions::TrueTypeProgramPtr Program;
    std::shared_ptr<const RunKerningFont> Kerning;
  };
  // The commands are the cache's own, so their addresses stay theirs.
  struct SpanKey {
    std::vector<const core::fonts::PdfPreparedTextShow*> Commands;
    double FontSize = 0;
    PdfTextBaseline Baseline = PdfTextBaseline::Normal;
    friend auto operator<=>(const SpanKey&, const SpanKey&) = default;
  };
  // Per segment of a span: its kerning in points, the change of its glyph
  // advances in thousandths, and its kerned glyphs (null when none moved).
  struct SpanKerning {
    double Total = 0;
    std::vector<double> Adjustments;
    std::vector<std::int32_t> Deltas1000;
    std::vector<core::fonts::PdfGlyphList> KernedGlyphs;
  };

  double PositionSpan(std::span<RichSeg> span, bool apply);
  // The segment's encoded command as painting would show it, made without
  // recording its glyphs; null when it has no glyph run.
  std::shared_ptr<const core::fonts::PdfPreparedTextShow> CommandFor(
      const RichSeg& segment, core::fonts::PdfTrueTypeFontProgram& program);
  // The program the span's face is kerned in (and its font); none for a
  // face without an embedded program.
  const FontEntry& FontFor(const RichSeg& segment);
  SpanKerning KernSpan(std::span<const RichSeg> span,
                       const std::vector<std::shared_ptr<const core::fonts::PdfPreparedTextShow>>& commands,
                       const RunKerningFont& font);

  PdfCreateOptions* options_;
  std::int64_t work_ = 0;
  std::optional<std::string> language_;
  // Segments are values here, so the caches are keyed by what their results
  // depend on: commands by text and encoding style, span results by the
  // span's commands and size.
  std::unordered_map<std::u16string, std::vector<CommandEntry>> commands_;
  std::vector<FontEntry> fonts_;
  std::map<SpanKey, SpanKerning> spans_;
};

// "kern" above 0 in the segment's features.
bool HasKerningFeature(const RichSeg& segment);
// Scaling other than 100 percent or character spacing other than 0.
bool HasRichTextSpacing(double horizontalScaling, double characterSpacing) noexcept;

// A zero-width segment with the kerning-relevant style of the run: its
// resolved face, size (the default when it has none), baseline, features,
// direction, scaling, spacing and, with options, its named face.
RichSeg CreateRunKerningProbe(std::u16string text, const PdfTextRun& run, PdfStandardFont paragraphFont,
                              double defaultSize, PdfCreateOptions* options);

}  // namespace marlune::pdf
