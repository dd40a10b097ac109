/*
 * Turns styled runs into content-stream operators in two passes over one prepared layout.
 * PreparePageText fixes lines, segments, baselines and pen starts; the decoration pass then paints
 * highlights, underlines and strikes, and the text pass shows the glyphs over them in a single
 * text object. Both passes index lines and runs alike and move the pen by the same offsets and
 * advances, so a change to the pen arithmetic in one has to be made in the other. Font resources
 * must be registered beforehand, because looking up a missing standard face throws.
 */
#include "pdf/layout/pagetext/PageTextWriting.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "pdf/layout/glyphs/PreparedSegmentGlyphs.h"
#include "pdf/layout/glyphs/TextDecorations.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf::PdfWriter {
namespace {

// Rise differences up to this many points count as equal, so rounding noise does not produce extra
// rise operators.
constexpr double kStateTolerance = 0.0001;
const core::OfficeColor kBlack{0, 0, 0, 255};

// Colour falls through three levels: the placement, the options' default, then opaque black, so a
// caller gets a usable colour even when nothing is set.
core::OfficeColor BlockColor(const PageTextPlacement& placement, const PdfCreateOptions& options) {
  if (placement.Color) return *placement.Color;
  if (const auto fallback = options.DefaultTextColor()) return *fallback;
  return kBlack;
}

core::OfficeColor RunColor(const PdfTextRun& run, const PageTextPlacement& placement,
                           const PdfCreateOptions& options) {
  return run.Color() ? *run.Color() : BlockColor(placement, options);
}

// The pointer refers into the segment's own fields and must not outlive the segment; null means
// the run uses its standard face.
const core::fonts::PdfNamedFontFace* NamedFaceOf(const RichSeg& segment) {
  return segment.Fields().NamedFont ? &*segment.Fields().NamedFont : nullptr;
}

// A named face the page did not register falls back to the segment's standard face, and that
// lookup throws if it fails too. The returned reference points into the resources.
const std::string& RunResource(const RichSeg& segment, const PageTextFontResources& resources) {
  const auto* named = NamedFaceOf(segment);
  if (named) {
    const auto found = resources.Named.find(named->ResourceName());
    if (found != resources.Named.end()) return *found;
  }
  return ResolvePageTextFontResource(resources, segment.Fields().Font);
}

// 100 percent scaling and zero spacing are the initial PDF text state, so runs that keep both need
// no state operators.
bool ScalesOrSpaces(const PdfTextRun& run) {
  return run.HorizontalTextScaling() != 100 || run.CharacterSpacing().Emu() != 0;
}

void AppendHighlight(std::string& content, const RichSeg& segment, const core::OfficeColor& color, double x,
                     double baseline, double advance, PdfCreateOptions& options) {
  const RichSegFields& f = segment.Fields();
  const double paint = EffectiveRichFontSize(f.Baseline, f.FontSize);
  // The padding is 4 percent of the paint size but at least 0.35: size 10 gives 0.4, while size 8
  // would give 0.32 and is raised to 0.35.
  const double pad = std::max(0.35, 0.04 * paint);
  const double rise = TextRiseForBaseline(f.Baseline, f.FontSize);
  const double ascender = GetAscenderForOptions(f.Font, &options, paint, NamedFaceOf(segment));
  const double descender = GetDescenderForOptions(f.Font, &options, paint, NamedFaceOf(segment));
  ContentStreamBuilder builder(content);
  // Saving and restoring the graphics state keeps the highlight's fill colour away from whatever
  // is drawn next.
  builder.SaveState().FillColor(color);
  // The descender is a positive distance below the baseline, hence subtracted for the bottom edge
  // and added for the height. The rise moves the box along with superscript or subscript text.
  builder.Rectangle(x, baseline + rise - descender - pad, advance, ascender + descender + 2 * pad)
      .FillPath()
      .RestoreState();
}

// The command the run's text is shown with.
std::shared_ptr<const core::fonts::PdfTextShowCommand> ShownText(const PdfTextRun& run,
                                                                 const RichSeg& segment,
                                                                 PdfCreateOptions& options) {
  // Glyphs already prepared for the segment are preferred; otherwise the run's text is encoded
  // with the segment's face, direction and features. Word underlines and the shown text both come
  // through here, so they work from the same command.
  if (auto prepared = ShowablePreparedGlyphs(segment, options)) return prepared;
  const RichSegFields& f = segment.Fields();
  TextShowRequest show;
  show.Text = run.Text();
  show.Font = f.Font;
  show.NamedFace = NamedFaceOf(segment);
  show.Direction = f.TextDirection;
  show.Features = f.FeatureSettings;
  show.Options = &options;
  return EncodeSharedTextShowCommand(show);
}

}  // namespace

const std::string& ResolvePageTextFontResource(const PageTextFontResources& resources, PdfStandardFont face) {
  const auto found = resources.Standard.find(face);
  if (found == resources.Standard.end())
    throw core::InvalidOperationError("PDF page text font resource was not registered before rendering.");
  return found->second;
}

PreparedPageText PreparePageText(const std::vector<PdfTextRunPtr>& runs, const PageTextPlacement& placement,
                                 PdfCreateOptions& options) {
  // The four vectors stay parallel: entry i of each belongs to line i, and Segments[i][r] to run r
  // of that line. The later passes index them without checks.
  PreparedPageText text;
  text.Lines = BuildPageTextLineRuns(runs);
  text.Baselines = BuildPageTextLineBaselines(text.Lines, placement.Size, placement.FirstBaseline);
  text.Segments.reserve(text.Lines.size());
  text.LineStarts.reserve(text.Lines.size());
  for (const PageTextLine& line : text.Lines) {
    text.Segments.push_back(BuildPageTextSegments(line, placement.BlockFace, options, placement.Size));
    double offset = 0;
    if (placement.AlignmentWidth) {
      const double free = *placement.AlignmentWidth - MeasurePageTextLineRuns(line, text.Segments.back());
      if (placement.Align == 1) offset = std::max(0.0, free / 2);
      if (placement.Align == 2) offset = std::max(0.0, free);
    }
    text.LineStarts.push_back(placement.X + offset);
  }
  return text;
}

void AppendPageTextRunDecorations(std::string& content, const PreparedPageText& text,
                                  const PageTextPlacement& placement, PdfCreateOptions& options) {
  for (std::size_t i = 0; i < text.Lines.size(); ++i) {
    double pen = text.LineStarts[i];
    for (std::size_t r = 0; r < text.Lines[i].size(); ++r) {
      const PdfTextRun& run = *text.Lines[i][r];
      // An empty run is skipped before its horizontal offset is added, so it does not move the pen
      // here. The text pass skips at the same point, which keeps decorations under their glyphs.
      if (run.Text().empty()) continue;
      const RichSeg& segment = text.Segments[i][r];
      pen += run.HorizontalOffset();
      const double advance = segment.Advance();
      // A run without positive advance has no width to decorate, yet its advance is still added to
      // the pen below.
      if (advance > 0) {
        const double baseline = text.Baselines[i];
        if (run.BackgroundColor())
          AppendHighlight(content, segment, *run.BackgroundColor(), pen, baseline, advance, options);
        if (run.Underline() || run.Strike()) {
          const RichSegFields& f = segment.Fields();
          const double paint = EffectiveRichFontSize(f.Baseline, f.FontSize);
          const double base = baseline + TextRiseForBaseline(f.Baseline, f.FontSize);
          // Line thickness has a floor of 0.45: paint size 10 gives 0.55, size 8 would give 0.44
          // and becomes 0.45.
          const double thickness = std::max(0.45, 0.055 * paint);
          TextDecoration line;
          line.Color = run.DecorationColor() ? *run.DecorationColor() : RunColor(run, placement, options);
          if (run.Underline()) {
            // The underline sits a tenth of the paint size below the raised or lowered baseline,
            // but at least 0.8: 1 point at size 10, 0.8 at size 6.
            line.Y = base - std::max(0.8, 0.1 * paint);
            if (run.UnderlineStyle() == PdfUnderlineStyle::Words) {
              // Word underlining is a rule about where to draw, not a line pattern, so each word
              // gets a single line. The callback's start and end count from the start of the run,
              // which is why the pen is added.
              line.Style = static_cast<int>(PdfUnderlineStyle::Single);
              VisitRichWordDecorationAdvances(segment, *ShownText(run, segment, options), &options,
                                              [&](double start, double end) {
                                                line.X1 = pen + start;
                                                line.X2 = pen + end;
                                                AppendPageTextDecorationLine(content, line, thickness);
                                              });
            } else {
              line.Style = static_cast<int>(run.UnderlineStyle());
              line.X1 = pen;
              line.X2 = pen + advance;
              AppendPageTextDecorationLine(content, line, thickness);
            }
          }
          if (run.Strike()) {
            // The same decoration object served the underline, so position, style and both ends
            // are set anew; after word underlining the ends would still be those of the last word.
            line.Y = base + 0.28 * paint;
            line.Style = static_cast<int>(run.StrikeStyle());
            line.X1 = pen;
            line.X2 = pen + advance;
            AppendPageTextDecorationLine(content, line, thickness);
          }
        }
      }
      pen += advance;
    }
  }
}

void AppendPageTextRuns(std::string& content, const std::vector<PdfTextRunPtr>& runs,
                        const PageTextPlacement& placement, const PageTextFontResources& resources,
                        PdfCreateOptions& options) {
  const PreparedPageText text = PreparePageText(runs, placement, options);
  // This has to come before BeginText: PDF does not allow path painting inside a text object, and
  // what is painted earlier lies beneath the glyphs.
  AppendPageTextRunDecorations(content, text, placement, options);
  ContentStreamBuilder builder(content);
  builder.BeginText();
  builder.Font(placement.FontResource, placement.Size, options.NeedsSyntheticOblique(placement.BlockFace),
               false, options.NeedsSyntheticBold(placement.BlockFace));
  builder.FillColor(BlockColor(placement, options));
  builder.TextLeading(1.2 * placement.Size);
  // Tracks the rise last written to the stream, so an operator is needed only when a run differs
  // from it.
  double rise = 0;
  for (std::size_t i = 0; i < text.Lines.size(); ++i) {
    if (i > 0 && std::abs(rise) > kStateTolerance) {
      builder.TextRise(0);
      rise = 0;
    }
    double pen = text.LineStarts[i];
    for (std::size_t r = 0; r < text.Lines[i].size(); ++r) {
      const PdfTextRun& run = *text.Lines[i][r];
      if (run.Text().empty()) continue;
      const RichSeg& segment = text.Segments[i][r];
      const RichSegFields& f = segment.Fields();
      pen += run.HorizontalOffset();
      const auto* named = NamedFaceOf(segment);
      const bool oblique =
          named ? options.NeedsSyntheticOblique(*named) : options.NeedsSyntheticOblique(f.Font);
      const bool bold = named ? options.NeedsSyntheticBold(*named) : options.NeedsSyntheticBold(f.Font);
      const double paint = EffectiveRichFontSize(f.Baseline, f.FontSize);
      // The font is set at the paint size, which is already reduced for superscript and subscript;
      // the matrix below therefore carries no scale.
      builder.Font(RunResource(segment, resources), paint, oblique, false, bold);
      const double runRise = TextRiseForBaseline(f.Baseline, f.FontSize);
      if (std::abs(runRise - rise) > kStateTolerance) {
        builder.TextRise(runRise);
        rise = runRise;
      }
      const bool scaled = ScalesOrSpaces(run);
      if (scaled) {
        builder.HorizontalTextScaling(f.HorizontalTextScaling);
        // PDF multiplies character spacing by the horizontal scaling, so the spacing is divided by
        // it first: a wanted 2 points at 50 percent is written as 4 and shows as 2.
        builder.CharacterSpacing(f.CharacterSpacing / (f.HorizontalTextScaling / 100));
        builder.WordSpacing(0);
      }
      // Each run is placed absolutely by pen and baseline, so errors in a viewer's own advance do
      // not add up along the line. A synthetic oblique leans by one third of the height, about 18
      // degrees.
      builder.TextMatrixApplied(1, 0, oblique ? 1.0 / 3.0 : 0.0, 1, pen, text.Baselines[i]);
      builder.FillColor(RunColor(run, placement, options));
      builder.ShowText(*ShownText(run, segment, options), paint, rise);
      // Scaling and spacing persist in the text state, even past the end of the text object, so
      // they are put back before the next run or later text can inherit them.
      if (scaled) {
        builder.HorizontalTextScaling(100);
        builder.CharacterSpacing(0);
        builder.WordSpacing(0);
      }
      pen += segment.Advance();
    }
  }
  // Rise also outlives the text object; left set after a final superscript, it would shift text
  // drawn later.
  if (std::abs(rise) > kStateTolerance) builder.TextRise(0);
  builder.EndText();
}

}  // namespace marlune::pdf::PdfWriter
