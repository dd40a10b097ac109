/*
 * Writes plain text lines into the page's content stream, records which fonts a page uses, adds
 * named destinations, and finds the free intervals of a text row beside excluded areas. The
 * writing and marking functions work on the shared LayoutContext and open a page first if there is
 * none. Rich runs are normalized to concrete fonts before they are marked, so the fonts recorded
 * are those of the normalized runs. The row search touches no context: it moves a row down past
 * exclusions until an interval is wide enough.
 */
#include "pdf/layout/lines/LineWriting.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Errors.h"
#include "pdf/layout/glyphs/MarkedTextContent.h"
#include "pdf/layout/glyphs/TextShowEncoding.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/LayoutPassLoop.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/layout/text/RichTextMeasure.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/fonts/PdfStandardFontEstimates.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

// Smaller alignment offsets are not written, which saves two move operators on a line.
constexpr double kOffsetTolerance = 0.0001;
constexpr double kFitTolerance = 0.0000001;
const core::OfficeColor kBlack{0, 0, 0, 255};

// Has to run before currentPage is dereferenced; every function here that uses the page calls it
// first.
void EnsurePage(LayoutContext& context) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
}

// Options set for the current part of the document win over the document's own.
PdfCreateOptions& CurrentOptions(LayoutContext& context) {
  return context.currentOptions ? *context.currentOptions : *context.options;
}

// Keeps each face once, in order of first use.
void AddNamedFace(PdfWriter::Page& page, core::fonts::PdfNamedFontFace face) {
  if (std::find(page.UsedNamedFonts.begin(), page.UsedNamedFonts.end(), face) == page.UsedNamedFonts.end()) {
    page.UsedNamedFonts.push_back(std::move(face));
  }
}

// Only ever turns flags on, for the page and the document together, so calls for different texts
// add up.
void SetStyleFlags(LayoutContext& context, bool bold, bool italic, bool boldItalic) {
  PdfWriter::Page& page = *context.currentPage;
  if (bold) page.UsesBold = context.usesBold = true;
  if (italic) page.UsesItalic = context.usesItalic = true;
  if (boldItalic) page.UsesBoldItalic = context.usesBoldItalic = true;
}

// The combined case must be tested first, or bold italic text would get the plain bold face.
PdfStandardFont StyledFace(PdfStandardFont family, bool bold, bool italic) {
  if (bold && italic) return PdfWriter::ChooseBoldItalic(family);
  if (bold) return PdfWriter::ChooseBold(family);
  if (italic) return PdfWriter::ChooseItalic(family);
  return PdfWriter::ChooseNormal(family);
}

}  // namespace

// Writes one text object holding all the lines, inside marked content when the request carries a
// tag. The begin and end of the marked content have to enclose the whole text object. Null Lines
// still produce the object, without any text in it.
void WriteLinesInternal(LayoutContext& context, const PlainLinesRequest& request) {
  EnsurePage(context);
  context.SetPageDirty(true);
  const bool marked = IsMarkedText(request.StructureTag, request.MarkedContentId);
  AppendMarkedContentBegin(context.content, request.StructureTag, marked,
                           request.MarkedContentId.value_or(0));
  PdfCreateOptions& options = CurrentOptions(context);
  const PdfStandardFont face = PdfWriter::ResolveFontFromResourceName(
      request.FontResourceName, PdfWriter::ChooseNormal(options.DefaultFont()));
  const core::fonts::PdfNamedFontFace* named = request.NamedFace ? &*request.NamedFace : nullptr;
  // A named face, when given, decides the synthetic styles, and the standard face counts only
  // without one.
  const bool oblique = named ? options.NeedsSyntheticOblique(*named) : options.NeedsSyntheticOblique(face);
  const bool bold = named ? options.NeedsSyntheticBold(*named) : options.NeedsSyntheticBold(face);

  ContentStreamBuilder builder(context.content);
  builder.BeginText();
  builder.Font(request.FontResourceName, request.FontSize, oblique, false, bold);
  builder.TextLeading(request.Leading);
  // The skew of 1/3 imitates italics: a point 9 units above the baseline moves 3 to the right.
  builder.TextMatrixApplied(1, 0, builder.T().SyntheticOblique ? 1.0 / 3.0 : 0.0, 1, request.X,
                            request.FirstBaselineY);
  const auto fallback = options.DefaultTextColor();
  builder.FillColor(request.Color ? *request.Color : fallback ? *fallback : kBlack);
  if (request.Lines) {
    const std::vector<std::u16string>& lines = *request.Lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Space left beside the text. With 200 available and a text of 150, a centered line moves by
      // 25 and a right-aligned one by 50. Text wider than the space gives a negative value, which
      // is clamped so that the line starts at X; other alignments stay there too.
      const double free =
          request.AvailableWidth - EstimateSimpleTextWidthForOptions(lines[i], face, named, request.FontSize,
                                                                     &options, request.Features);
      double offset = 0;
      if (request.Alignment == PdfAlign::Center) {
        offset = std::max(0.0, free / 2);
      } else if (request.Alignment == PdfAlign::Right) {
        offset = std::max(0.0, free);
      }
      const bool moved = std::abs(offset) > kOffsetTolerance;
      if (moved) builder.MoveText(offset, 0);
      TextShowRequest show;
      show.Text = lines[i];
      show.Font = face;
      show.Features = request.Features;
      show.Options = &options;
      show.NamedFace = named;
      builder.ShowText(EncodeTextShowCommand(show), request.FontSize);
      // The move shifts the start that the next line is placed from, so it is undone; otherwise
      // the offsets would add up from line to line.
      if (moved) builder.MoveText(-offset, 0);
      if (i + 1 < lines.size()) builder.NextTextLine();
    }
  }
  builder.EndText();
  AppendMarkedContentEnd(context.content, marked);
}

// Resolves the runs against the default face, or its bold form when bold is forced.
std::vector<PdfTextRunPtr> NormalizeRichFontRuns(LayoutContext& context, const PdfRunList& runs,
                                                 bool forceBold) {
  EnsurePage(context);
  PdfCreateOptions& options = CurrentOptions(context);
  const PdfStandardFont defaultFace = PdfWriter::ChooseNormal(options.DefaultFont());
  return NormalizeFallbackRuns(runs, forceBold ? PdfWriter::ChooseBold(defaultFace) : defaultFace, &options);
}

void MarkRichFonts(LayoutContext& context, const PdfRunList& runs, bool forceBold) {
  MarkNormalizedRichFonts(context, NormalizeRichFontRuns(context, runs, forceBold), forceBold);
}

// Expects runs that are already normalized, with the same forceBold, so that the marked faces
// match those the text was resolved to.
void MarkNormalizedRichFonts(LayoutContext& context, const std::vector<PdfTextRunPtr>& normalized,
                             bool forceBold) {
  EnsurePage(context);
  PdfCreateOptions& options = CurrentOptions(context);
  const PdfStandardFont defaultFace = PdfWriter::ChooseNormal(options.DefaultFont());
  PdfWriter::Page& page = *context.currentPage;
  bool anyBold = false, anyItalic = false, anyBoldItalic = false;
  for (const PdfTextRunPtr& run : normalized) {
    const bool bold = run->Bold() || forceBold;
    const bool italic = run->Italic();
    // Gathered before inline elements are skipped, so a bold picture run still sets the page's
    // bold flag although it adds no font.
    anyBold = anyBold || bold;
    anyItalic = anyItalic || italic;
    anyBoldItalic = anyBoldItalic || (bold && italic);
    // A picture or box on the line shows no glyphs; a spacer inside text
    // still stands in the run's face.
    if (const auto& element = run->InlineElement(); element != nullptr) {
      const auto* box = dynamic_cast<const PdfInlineBox*>(element.get());
      if (box == nullptr || !box->IsTextSpacer()) continue;
    }
    if (run->FontFamily()) {
      // The face is the registered family the run's family list resolves to.
      if (auto face = options.TryResolveNamedFontFace(*run->FontFamily(), bold, italic)) {
        AddNamedFace(page, std::move(*face));
        continue;
      }
    }
    // Also reached when the run's family list resolves to no registered face; the run then uses
    // its standard font or the default.
    const PdfStandardFont family = run->StandardFont() ? *run->StandardFont() : defaultFace;
    const PdfStandardFont face = StyledFace(family, bold, italic);
    page.UsedFonts.Add(face);
    options.MarkEmbeddedFallbackFontFamilySlotUsed(face);
  }
  SetStyleFlags(context, anyBold, anyItalic, anyBoldItalic);
}

void MarkSimpleFont(LayoutContext& context, PdfStandardFont face) {
  EnsurePage(context);
  context.currentPage->UsedFonts.Add(face);
  CurrentOptions(context).MarkEmbeddedFallbackFontFamilySlotUsed(face);
  const PdfStandardFont family = PdfWriter::ChooseNormal(CurrentOptions(context).DefaultFont());
  // Compared with the default font's family only, so a bold face of another family sets no flag.
  SetStyleFlags(context, face == PdfWriter::ChooseBold(family), face == PdfWriter::ChooseItalic(family),
                face == PdfWriter::ChooseBoldItalic(family));
}

// Page coordinates grow upwards, so the ascender is subtracted: a top of 700 and an ascender of
// 7.5 put the baseline at 692.5.
double FirstTextBaselineFromTop(LayoutContext& context, PdfStandardFont face, double top, double fontSize) {
  return top - GetAscenderForOptions(face, &CurrentOptions(context), fontSize);
}

void AddNamedDestination(LayoutContext& context, const std::u16string& bookmarkName, double y) {
  EnsurePage(context);
  PdfWriter::NamedDestination destination;
  destination.Name = bookmarkName;
  destination.Y = y;
  destination.IsBookmark = true;
  context.currentPage->NamedDestinations.push_back(std::move(destination));
}

void AddNamedDestinationName(LayoutContext& context, const std::u16string& name, bool hasAnchor, double y) {
  EnsurePage(context);
  PdfWriter::NamedDestination destination;
  destination.Name = name;
  destination.Y = y;
  // Counts as a bookmark only when the name has no anchor.
  destination.IsBookmark = !hasAnchor;
  context.currentPage->NamedDestinations.push_back(std::move(destination));
}

// Starts with the row at top and cuts the overlapping exclusions out of the frame. If what remains
// is empty or too narrow, the row moves down to the nearest exclusion bottom and is tried again.
// With top 700 and a blocking exclusion that ends at 650, the row lands at 650 with a Gap of 50.
RichTextRowFrame ResolveTextRowFrame(const std::vector<TextExclusion>& exclusions, double frameX,
                                     double frameWidth, double top, double rowHeight, double minimumWidth) {
  double rowTop = top;
  for (std::size_t iteration = 0;; ++iteration) {
    // Each move leaves at least one exclusion behind, so the number of exclusions bounds the
    // attempts; the check stops a search that would not end.
    if (iteration > exclusions.size() + 1) {
      throw core::InvalidOperationError(
          "Picture exclusion clearance did not resolve at a finite source boundary.");
    }
    std::vector<std::pair<double, double>> segments{{frameX, frameWidth}};
    double nextTop = -std::numeric_limits<double>::infinity();
    const double rowBottom = rowTop - rowHeight;
    for (const TextExclusion& exclusion : exclusions) {
      // The comparisons are strict, so a row that only touches an exclusion does not overlap it.
      // This is what frees a row moved exactly to an exclusion's bottom.
      const bool vertical = exclusion.Top > rowBottom && exclusion.Bottom < rowTop;
      const bool horizontal =
          exclusion.WrapKind == 1 || (exclusion.Right > frameX && exclusion.Left < frameX + frameWidth);
      if (!vertical || !horizontal) continue;
      // The highest bottom is the shortest way down, so no usable row position is skipped.
      nextTop = std::max(nextTop, exclusion.Bottom);
      // This kind blocks the full width of the row wherever the exclusion lies horizontally.
      if (exclusion.WrapKind == 1) {
        segments.clear();
        continue;
      }
      segments = SubtractTextExclusion(segments, exclusion.Left, exclusion.Right);
    }
    // A minimum wider than the frame could never be met by moving down, so any interval is then
    // accepted: a frame of 200 with a minimum of 250 does not push the row away.
    const bool wideEnough = minimumWidth <= 0 || frameWidth < minimumWidth ||
                            std::any_of(segments.begin(), segments.end(), [&](const auto& s) {
                              return s.second >= minimumWidth - kFitTolerance;
                            });
    if (!segments.empty() && wideEnough) {
      RichTextRowFrame frame;
      auto intervals = std::make_shared<std::vector<RichTextInterval>>();
      for (const auto& [x, width] : segments) intervals->push_back({x, width});
      frame.Intervals = std::move(intervals);
      frame.Gap = top - rowTop;
      return frame;
    }
    // nextTop stays at minus infinity when nothing overlapped. Only a strictly lower position
    // counts as progress.
    if (std::isfinite(nextTop) && nextTop < rowTop) {
      rowTop = nextTop;
      continue;
    }
    throw core::InvalidOperationError("Picture exclusion clearance could not advance.");
  }
}

}  // namespace marlune::pdf
