/*
 * Turns header and footer text into styled runs, cuts them into lines and measures their width,
 * leading and vertical extent. Runs come from a plain text or from a list of segments;
 * BuildPageTextLineRuns splits them at line breaks, and BuildPageTextSegments makes one positioned
 * segment per run, in the same order. The measuring functions pair runs and segments by index, so
 * that order must hold. Width and vertical bounds each rebuild the lines and segments from the
 * runs, so callers must pass the same face, size and options to both for the results to agree.
 */
#include "pdf/layout/pagetext/PageTextRuns.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "core/Errors.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/layout/text/RichRunKerning.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr std::size_t kMaxPageTextLines = 100'000;

// The face is split into its normal form and two style flags, which ResolvePageTextRunFont joins
// again later: HelveticaBold travels as Helvetica with the bold flag set.
PdfTextRunPtr CreatePageTextRun(const std::u16string& text, PdfStandardFont face,
                                const std::optional<std::u16string>& familyName,
                                const std::optional<core::OfficeColor>& color, double size) {
  PdfTextRunParameters parameters;
  parameters.text = text;
  const PageTextFontStyle style = GetPageTextFontStyle(face);
  parameters.bold = style.Bold;
  parameters.italic = style.Italic;
  parameters.standardFont = ChooseNormal(face);
  parameters.fontFamily = familyName;
  parameters.color = color;
  parameters.fontSize = core::OfficeLength::FromPoints(size);
  return PdfTextRun::Create(parameters);
}

void AppendLinePiece(std::vector<PageTextLine>& lines, const PdfTextRun& run, std::u16string_view piece) {
  // Empty pieces are dropped, so a blank line is a line without runs and not one with an empty
  // run.
  if (piece.empty()) return;
  lines.back().push_back(run.WithText(std::u16string(piece)));
}

void StartLine(std::vector<PageTextLine>& lines) {
  // The first line exists from the start and counts too: 99,999 breaks are accepted and the next
  // one throws.
  if (lines.size() >= kMaxPageTextLines)
    throw core::InvalidDataError("PDF page text layout exceeds the 100,000-line limit.");
  lines.emplace_back();
}

}  // namespace

// A face not named in these lists, such as a symbol face, counts as neither bold nor italic.
PageTextFontStyle GetPageTextFontStyle(PdfStandardFont face) noexcept {
  using F = PdfStandardFont;
  PageTextFontStyle style;
  style.Bold = face == F::HelveticaBold || face == F::HelveticaBoldOblique || face == F::TimesBold ||
               face == F::TimesBoldItalic || face == F::CourierBold || face == F::CourierBoldOblique;
  style.Italic = face == F::HelveticaOblique || face == F::HelveticaBoldOblique || face == F::TimesItalic ||
                 face == F::TimesBoldItalic || face == F::CourierOblique || face == F::CourierBoldOblique;
  return style;
}

// Without flags the base face is kept, its own weight included. With a flag the base is first made
// normal, so the flags alone decide: on a HelveticaBold block an unflagged run stays
// HelveticaBold, while a run that is only italic becomes HelveticaOblique.
PdfStandardFont ResolvePageTextRunFont(const PdfTextRun& run, PdfStandardFont blockFace) noexcept {
  const PdfStandardFont base = run.StandardFont().value_or(blockFace);
  if (run.Bold() && run.Italic()) return ChooseBoldItalic(ChooseNormal(base));
  if (run.Bold()) return ChooseBold(ChooseNormal(base));
  if (run.Italic()) return ChooseItalic(ChooseNormal(base));
  return base;
}

// The style asked for comes from the standard face, so that face must be the styled one and not
// its normal form. Without a family name there is no lookup.
std::optional<core::fonts::PdfNamedFontFace> TryResolvePageTextNamedFont(
    PdfCreateOptions& options, const std::optional<std::u16string>& familyName, PdfStandardFont face) {
  if (!familyName) return std::nullopt;
  const PageTextFontStyle style = GetPageTextFontStyle(face);
  return options.TryResolveNamedFontFace(*familyName, style.Bold, style.Italic);
}

std::vector<PdfTextRunPtr> BuildPageTextRuns(const std::u16string& text, PdfStandardFont face,
                                             const std::optional<std::u16string>& familyName,
                                             PdfCreateOptions& options,
                                             const std::optional<core::OfficeColor>& color, double size) {
  // One run goes in, but callers must work with the returned list and not count on a single run
  // per text.
  return NormalizeFallbackRuns({CreatePageTextRun(text, face, familyName, color, size)}, ChooseNormal(face),
                               &options);
}

// Each segment yields one run before the fallback step. The three number kinds differ only in the
// count they read; all use the page number style of the options.
std::vector<PdfTextRunPtr> BuildPageTextRunsFromSegments(const PdfFooterSegmentList& segments,
                                                         const PageTextNumbers& numbers, PdfStandardFont face,
                                                         double size,
                                                         const std::optional<core::OfficeColor>& color,
                                                         PdfCreateOptions& options,
                                                         const std::optional<std::u16string>& familyName) {
  std::vector<PdfTextRunPtr> runs;
  runs.reserve(segments.size());
  for (const PdfFooterSegmentPtr& segment : segments) {
    std::u16string text;
    switch (segment->Kind()) {
      case PdfFooterSegmentKind::Text:
        // A text segment without text still gives a run, an empty one, which BuildPageTextLineRuns
        // passes over.
        text = segment->Text().value_or(std::u16string());
        break;
      case PdfFooterSegmentKind::PageNumber:
        text = PdfPageNumberFormatter::Format(numbers.PageNumber, options.PageNumberStyle);
        break;
      case PdfFooterSegmentKind::TotalPages:
        text = PdfPageNumberFormatter::Format(numbers.TotalPages, options.PageNumberStyle);
        break;
      case PdfFooterSegmentKind::DocumentPages:
        text = PdfPageNumberFormatter::Format(numbers.DocumentPages, options.PageNumberStyle);
        break;
      default:
        // An unknown kind stops the layout, so that no part of the text goes missing unnoticed.
        throw core::ArgumentOutOfRangeError("segments", "PDF header/footer segment kind is not supported.");
    }
    // A styled segment follows its own run, and the block's colour and size are not passed on. If
    // the resulting run has no size, PageTextRunSize falls back to the block's.
    runs.push_back(segment->StyledRun() ? CreateStyledTextRun(text, *segment->StyledRun(), familyName,
                                                              segment->StyledRun()->StandardFont())
                                        : CreatePageTextRun(text, face, familyName, color, size));
  }
  return NormalizeFallbackRuns(runs, ChooseNormal(face), &options);
}

// There is at least one line, even for no runs. The text "A", CR LF, "B", LF gives three lines,
// the last one empty, and that empty line still takes up leading.
std::vector<PageTextLine> BuildPageTextLineRuns(const std::vector<PdfTextRunPtr>& runs) {
  std::vector<PageTextLine> lines(1);
  for (const PdfTextRunPtr& run : runs) {
    // An inline element stays whole on the current line; its run is not searched for breaks.
    if (run->InlineElement()) {
      lines.back().push_back(run);
      continue;
    }
    const std::u16string_view text = run->Text();
    if (text.empty()) continue;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != u'\r' && text[i] != u'\n') continue;
      AppendLinePiece(lines, *run, text.substr(start, i - start));
      // CR LF counts as one break. In "a", CR, LF, "b" the index moves from 1 to 2 and the next
      // piece starts at 3; without the step the LF would open a second line.
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      StartLine(lines);
      start = i + 1;
    }
    // What follows the last break, or the whole text if there was none.
    AppendLinePiece(lines, *run, text.substr(start));
  }
  return lines;
}

double PageTextRunSize(const PdfTextRun& run, double size) noexcept {
  return run.FontSize() ? run.FontSize()->ToPoints() : size;
}

// The size with the run's baseline setting applied, used for heights and decorations. Segments get
// the size from PageTextRunSize and carry the baseline separately, so the two sizes must not be
// swapped.
double PageTextRunPaintSize(const PdfTextRun& run, double size) noexcept {
  return EffectiveRichFontSize(run.Baseline(), PageTextRunSize(run, size));
}

std::vector<RichSeg> BuildPageTextSegments(const PageTextLine& line, PdfStandardFont blockFace,
                                           PdfCreateOptions& options, double size) {
  std::vector<RichSeg> segments;
  segments.reserve(line.size());
  for (const PdfTextRunPtr& run : line) {
    RichSegFields fields;
    fields.Text = RichSegText::Copy(run->Text());
    fields.Font = ResolvePageTextRunFont(*run, blockFace);
    fields.NamedFont = NamedFaceForRun(*run, &options);
    fields.FontSize = PageTextRunSize(*run, size);
    fields.Bold = run->Bold();
    fields.Italic = run->Italic();
    fields.Color = run->Color();
    fields.DecorationColor = run->DecorationColor();
    fields.Underline = run->Underline();
    fields.UnderlineStyle = run->UnderlineStyle();
    fields.Strike = run->Strike();
    fields.StrikeStyle = run->StrikeStyle();
    fields.Extras = RichSegExtras::Of(*run, true);
    fields.Baseline = run->Baseline();
    fields.CharacterSpacing = run->CharacterSpacing().ToPoints();
    fields.HorizontalTextScaling = run->HorizontalTextScaling();
    fields.FeatureSettings = run->FeatureSettings();
    fields.TextDirection = run->TextDirection();
    fields.InlineElement = run->InlineElement();
    // An inline element brings its own width, so no text is measured for it.
    if (fields.InlineElement) {
      fields.Width = fields.InlineElement->Width().ToPoints();
    } else {
      RichTextMeasureRequest request;
      request.Text = fields.Text.View();
      request.Font = fields.Font;
      // Points into fields, so the request must be finished before fields is moved into the list
      // below.
      request.NamedFace = fields.NamedFont ? &*fields.NamedFont : nullptr;
      request.Size = fields.FontSize;
      request.Baseline = fields.Baseline;
      request.Options = &options;
      request.Features = fields.FeatureSettings;
      request.HorizontalScaling = fields.HorizontalTextScaling;
      request.CharacterSpacing = fields.CharacterSpacing;
      request.Direction = fields.TextDirection;
      fields.Width = MeasureRichText(request);
    }
    segments.emplace_back(std::move(fields));
  }
  // Runs on the complete line and changes the segments in place, so advances should be read only
  // after this call.
  RichRunKerning(&options).PositionSpans(segments, true);
  return segments;
}

// Adds each run's horizontal offset to its segment's advance, so a negative offset narrows the
// line. The loop ends at the shorter of the two lists.
double MeasurePageTextLineRuns(const PageTextLine& line, const std::vector<RichSeg>& segments) {
  double width = 0;
  for (std::size_t i = 0; i < line.size() && i < segments.size(); ++i)
    width += line[i]->HorizontalOffset() + segments[i].Advance();
  return width;
}

// The width of a text with several lines is that of its widest line, not the sum. Text without
// runs measures 0.
double MeasurePageTextRuns(const std::vector<PdfTextRunPtr>& runs, PdfStandardFont blockFace,
                           PdfCreateOptions& options, double size) {
  double widest = 0;
  for (const PageTextLine& line : BuildPageTextLineRuns(runs))
    widest = std::max(widest,
                      MeasurePageTextLineRuns(line, BuildPageTextSegments(line, blockFace, options, size)));
  return widest;
}

// The block size sets the minimum: at size 12 a line takes 14.4, a run painted at 20 raises it to
// 24, and smaller runs or an empty line leave it at 14.4.
double GetPageTextLineLeading(const PageTextLine& line, double size) {
  double leading = 1.2 * size;
  for (const PdfTextRunPtr& run : line) leading = std::max(leading, 1.2 * PageTextRunPaintSize(*run, size));
  return leading;
}

// Gives one baseline per line, falling because y grows upwards. A line's own leading sets the
// distance to the line below it: from 50, three lines of size 10 sit at 50, 38 and 26.
std::vector<double> BuildPageTextLineBaselines(const std::vector<PageTextLine>& lines, double size,
                                               double firstBaseline) {
  std::vector<double> baselines;
  baselines.reserve(lines.size());
  double baseline = firstBaseline;
  for (const PageTextLine& line : lines) {
    baselines.push_back(baseline);
    baseline -= GetPageTextLineLeading(line, size);
  }
  return baselines;
}

void IncludeDecorationVerticalBounds(int style, double& bottom, double& top, double thickness, double y) {
  double half = thickness / 2;
  if (style == static_cast<int>(PdfUnderlineStyle::Double)) half += std::max(0.8, 1.8 * thickness) / 2;
  if (style == static_cast<int>(PdfUnderlineStyle::Wavy)) half += std::max(1.2, 2.5 * thickness);
  bottom = std::min(bottom, y - half);
  top = std::max(top, y + half);
}

std::optional<PageTextVerticalBounds> TryGetPageTextVerticalBounds(const std::vector<PdfTextRunPtr>& runs,
                                                                   PdfStandardFont blockFace,
                                                                   double firstBaseline,
                                                                   PdfCreateOptions& options, double size) {
  // Inverted infinities let the first measured run set both edges.
  double bottom = std::numeric_limits<double>::infinity();
  double top = -std::numeric_limits<double>::infinity();
  const std::vector<PageTextLine> lines = BuildPageTextLineRuns(runs);
  const std::vector<double> baselines = BuildPageTextLineBaselines(lines, size, firstBaseline);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<RichSeg> segments = BuildPageTextSegments(lines[i], blockFace, options, size);
    for (std::size_t r = 0; r < lines[i].size(); ++r) {
      const PdfTextRun& run = *lines[i][r];
      // Runs without text add no height, and that includes inline elements that carry none.
      if (run.Text().empty()) continue;
      const RichSegFields& f = segments[r].Fields();
      const double paint = PageTextRunPaintSize(run, size);
      // The rise is worked out from the segment's own size, while ascender and descender use the
      // paint size.
      const double base = baselines[i] + TextRiseForBaseline(run.Baseline(), f.FontSize);
      const core::fonts::PdfNamedFontFace* named = f.NamedFont ? &*f.NamedFont : nullptr;
      // The descender is subtracted, so it is taken as a positive distance below the baseline.
      double runBottom = base - GetDescenderForOptions(f.Font, &options, paint, named);
      double runTop = base + GetAscenderForOptions(f.Font, &options, paint, named);
      // Without a positive advance, neither background nor decorations count towards the height.
      if (segments[r].Advance() > 0) {
        if (run.BackgroundColor()) {
          // At a paint size of 12 the background reaches 0.48 beyond the text on each side; below
          // 8.75 the minimum of 0.35 applies.
          const double pad = std::max(0.35, 0.04 * paint);
          runBottom -= pad;
          runTop += pad;
        }
        // At a paint size of 12 the line is 0.66 thick, with the underline centred 1.2 below the
        // run's baseline and the strike 3.36 above it.
        const double thickness = std::max(0.45, 0.055 * paint);
        if (run.Underline())
          IncludeDecorationVerticalBounds(static_cast<int>(run.UnderlineStyle()), runBottom, runTop,
                                          thickness, base - std::max(0.8, 0.1 * paint));
        if (run.Strike())
          IncludeDecorationVerticalBounds(static_cast<int>(run.StrikeStyle()), runBottom, runTop, thickness,
                                          base + 0.28 * paint);
      }
      bottom = std::min(bottom, runBottom);
      top = std::max(top, runTop);
    }
  }
  // Edges that are still infinite mean that no run had text, so there is no extent to return.
  if (std::isinf(bottom) || std::isinf(top)) return std::nullopt;
  return PageTextVerticalBounds{top, bottom};
}

}  // namespace marlune::pdf::PdfWriter
