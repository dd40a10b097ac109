/*
 * Builds the text of a header or footer and measures it together with the images and shapes that
 * share its zone. The side's settings and the page variant's content are read first, then turned
 * into runs, measured, aligned as a group, checked against the page and handed to
 * AppendPageTextRuns. Zone content takes precedence over the single text.
 * EnsurePageTextFontResources chooses runs by the same rules and reports their faces, so it has to
 * run before BuildHeader or BuildFooter looks the resources up, and its choices must stay in step
 * with theirs.
 */
#include "pdf/layout/pagetext/PageTextZones.h"

#include <algorithm>

#include "pdf/layout/pagetext/PageTextZoneLayouts.h"
#include "pdf/layout/text/FontSelection.h"
#include "pdf/model/running/PdfHeaderFooterImage.h"
#include "pdf/model/running/PdfHeaderFooterShape.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf::PdfWriter {
namespace {

// Points left between neighbouring items of a group, both inside a list of images or shapes and
// between text, images and shapes.
constexpr double kGroupGap = 4;
// An overshoot of up to this many points counts as rounding and is not reported.
constexpr double kPageTolerance = 0.001;

// What a variant of one side carries, in the order of precedence.
struct VariantText {
  // Shares ownership, unlike the three raw pointers below, which refer to values held by the
  // options and are valid only while those stay unchanged.
  std::shared_ptr<const PdfPageTextZoneSegments> ZoneSegments;
  const std::array<std::optional<std::u16string>, 3>* Zones = nullptr;
  const PdfFooterSegmentList* Segments = nullptr;
  const std::u16string* Format = nullptr;
};

VariantText ReadVariantText(const PdfCreateOptions& options, std::int32_t variantPage, bool header) {
  // Zone segments, zones and segments without content stay null, so callers need only test the
  // pointers. An empty format is still recorded; it simply yields empty text.
  const PdfRunningContentVariant variant = options.VariantForPage(variantPage);
  VariantText text;
  if (const auto& zoneSegments = options.ZoneSegments(header, variant);
      zoneSegments && zoneSegments->HasContent())
    text.ZoneSegments = zoneSegments;
  if (const auto& zones = options.Zones(header, variant); HasPageTextZones(zones)) text.Zones = &zones;
  if (const auto& segments = options.Segments(header, variant); segments && !segments->empty())
    text.Segments = &*segments;
  if (const auto& format = options.Format(header, variant)) text.Format = &*format;
  return text;
}

const std::optional<PdfFooterSegmentList>& ZoneSegmentList(const PdfPageTextZoneSegments& zones, int zone) {
  return zone == 0 ? zones.Left : zone == 1 ? zones.Center : zones.Right;
}

// The runs of the single text: the segment list, else the formatted format.
std::vector<PdfTextRunPtr> SingleTextRuns(const VariantText& text, const PageTextSide& side,
                                          const PageTextNumbers& numbers, PdfCreateOptions& options,
                                          const std::optional<core::OfficeColor>& color) {
  // Segments win over the format; with neither, an empty string is passed on.
  if (text.Segments)
    return BuildPageTextRunsFromSegments(*text.Segments, numbers, side.Font, side.Size, color, options,
                                         side.Family);
  const std::u16string format =
      text.Format ? FormatPageText(*text.Format, numbers, options.PageNumberStyle) : std::u16string();
  return BuildPageTextRuns(format, side.Font, side.Family, options, color, side.Size);
}

// The runs of one zone; none when the zone has no content.
std::optional<std::vector<PdfTextRunPtr>> ZoneRuns(const VariantText& text, const PageTextSide& side,
                                                   int zone, const PageTextNumbers& numbers,
                                                   PdfCreateOptions& options,
                                                   const std::optional<core::OfficeColor>& color) {
  // Zone segments replace the plain zones as a whole: if they exist but this zone's list is empty,
  // the zone has no content and the plain zone text is not consulted.
  if (text.ZoneSegments) {
    const auto& list = ZoneSegmentList(*text.ZoneSegments, zone);
    if (!list || list->empty()) return std::nullopt;
    return BuildPageTextRunsFromSegments(*list, numbers, side.Font, side.Size, color, options, side.Family);
  }
  if (text.Zones) {
    const auto& zoneText = (*text.Zones)[static_cast<std::size_t>(zone)];
    if (!zoneText || zoneText->empty()) return std::nullopt;
    return BuildPageTextRuns(FormatPageText(*zoneText, numbers, options.PageNumberStyle), side.Font,
                             side.Family, options, color, side.Size);
  }
  return std::nullopt;
}

// The zones with content, laid out on the side's line; a zone's alignment
// is its place (left, centre, right).
std::vector<PageTextRichZoneLayout> BuildZoneLayouts(const VariantText& text, const PageTextSide& side,
                                                     const PdfCreateOptions::HeaderFooterImageList& images,
                                                     const PdfCreateOptions::HeaderFooterShapeList& shapes,
                                                     const PageTextNumbers& numbers,
                                                     PdfCreateOptions& options) {
  std::vector<PageTextRichZoneLayout> layouts;
  for (int zone = 0; zone < 3; ++zone) {
    auto runs = ZoneRuns(text, side, zone, numbers, options, side.Color);
    if (!runs) continue;
    PageTextRichZoneLayout layout;
    // The zone number serves directly as the alignment value: 0 left, 1 centre, 2 right.
    layout.Align = static_cast<PdfAlign>(zone);
    layout.TextWidth = MeasurePageTextRuns(*runs, side.Font, options, side.Size);
    const auto bounds = TryGetPageTextVerticalBounds(*runs, side.Font, side.Line, options, side.Size);
    // Text without ink bounds gets a zero-height box on the side's baseline.
    layout.TextBottom = bounds ? bounds->Bottom : side.Line;
    layout.TextHeight = bounds ? bounds->Top - bounds->Bottom : 0;
    // The whole group is aligned, not just the text. Text of 100 and an image of 50 make 154 with
    // the gap; right-aligned in a frame of 468 starting at 72, the group and its text start at
    // 386.
    layout.X = AlignHeaderFooterGroup(
        side, zone,
        CombineHeaderFooterInlineWidths({layout.TextWidth, MeasureHeaderFooterImagesWidth(images, zone),
                                         MeasureHeaderFooterShapesWidth(shapes, zone)}));
    // Moved only now, because the measurements above still read the runs.
    layout.Runs = std::move(*runs);
    layouts.push_back(std::move(layout));
  }
  // Zones are reported from left to right once all are laid out; a zone whose text has no width is
  // left out.
  for (const PageTextRichZoneLayout& layout : layouts) {
    if (layout.TextWidth > 0)
      ReportHeaderFooterBounds(options, side.Label, "text", layout.X, layout.TextBottom, layout.TextWidth,
                               layout.TextHeight);
  }
  return layouts;
}

// The zone's resource: the side family's named face when the page has it,
// else the standard face's.
std::string ZoneFontResource(const PageTextSide& side, const PageTextFontResources& resources,
                             PdfCreateOptions& options) {
  // A family that is not registered, or whose face the page does not list, falls back to the
  // standard face's resource, which must exist.
  if (const auto named = TryResolvePageTextNamedFont(options, side.Family, side.Font)) {
    const auto found = resources.Named.find(named->ResourceName());
    if (found != resources.Named.end()) return *found;
  }
  return ResolvePageTextFontResource(resources, side.Font);
}

std::string BuildSide(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                      const PageTextNumbers& numbers, const std::string& fontResource,
                      const PageTextFontResources& resources) {
  const PageTextSide side = DescribePageTextSide(options, header);
  const VariantText text = ReadVariantText(options, variantPage, header);
  const auto& images = options.GetImagesForPage(header, variantPage);
  const auto& shapes = options.GetShapesForPage(header, variantPage);
  std::string content;
  PageTextPlacement placement;
  placement.BlockFace = side.Font;
  placement.Size = side.Size;
  placement.Color = side.Color;
  placement.FirstBaseline = side.Line;
  // Either kind of zone content rules out the single text completely. The fontResource argument is
  // not used on this path, since zones look up their own resource.
  if (text.ZoneSegments || text.Zones) {
    placement.FontResource = ZoneFontResource(side, resources, options);
    for (PageTextRichZoneLayout& layout : BuildZoneLayouts(text, side, images, shapes, numbers, options)) {
      placement.X = layout.X;
      // Lines are aligned within the zone's widest line, not within the frame, as the group is
      // already in place: in a right zone with lines of 100 and 60, the shorter one starts 40
      // after X.
      placement.AlignmentWidth = layout.TextWidth;
      placement.Align = static_cast<int>(layout.Align);
      AppendPageTextRuns(content, layout.Runs, placement, resources, options);
    }
    return content;
  }
  const std::vector<PdfTextRunPtr> runs = SingleTextRuns(text, side, numbers, options, side.Color);
  const double textWidth = MeasurePageTextRuns(runs, side.Font, options, side.Size);
  // The single text shares its group with the images and shapes of the side's own alignment; those
  // of other zones do not affect its position.
  const double groupX = AlignHeaderFooterGroup(
      side, side.Align,
      CombineHeaderFooterInlineWidths({textWidth, MeasureHeaderFooterImagesWidth(images, side.Align),
                                       MeasureHeaderFooterShapesWidth(shapes, side.Align)}));
  if (textWidth > 0) {
    if (const auto bounds = TryGetPageTextVerticalBounds(runs, side.Font, side.Line, options, side.Size))
      ReportHeaderFooterBounds(options, side.Label, "text", groupX, bounds->Bottom, textWidth,
                               bounds->Top - bounds->Bottom);
  }
  placement.FontResource = fontResource;
  placement.X = groupX;
  placement.AlignmentWidth = textWidth;
  placement.Align = side.Align;
  AppendPageTextRuns(content, runs, placement, resources, options);
  return content;
}

void ReportRunFaces(const std::vector<PdfTextRunPtr>& runs, const PageTextSide& side,
                    PdfCreateOptions& options, const PageTextFaceCallbacks& callbacks) {
  // Called once per run without removing duplicates, so a callback can receive the same face
  // several times and has to cope with that.
  for (const PdfTextRunPtr& run : runs) {
    if (const auto named = NamedFaceForRun(*run, &options)) {
      callbacks.Named(*named);
    } else {
      callbacks.Standard(ResolvePageTextRunFont(*run, side.Font));
    }
  }
}

}  // namespace

PageTextSide DescribePageTextSide(const PdfCreateOptions& options, bool header) {
  PageTextSide side;
  side.Header = header;
  side.Label = header ? "Header" : "Footer";
  side.Font = header ? options.HeaderFont() : options.FooterFont();
  side.Family = header ? options.HeaderFontFamily() : options.FooterFontFamily();
  side.Size = header ? options.HeaderFontSize().ToPoints() : options.FooterFontSize().ToPoints();
  side.Color = header ? options.HeaderColor : options.EffectiveFooterTextColor();
  // Kept as an integer because it is compared with zone numbers and selects the images and shapes
  // that share the single text's group.
  side.Align = static_cast<int>(NormalizeAlign(header ? options.HeaderAlign() : options.FooterAlign()));
  // The baseline in page space with y upwards: with a page height of 792, a top margin of 72 and
  // an offset of 20 the header sits at 740; a bottom margin of 72 with the same offset puts the
  // footer at 52.
  side.Line = header ? options.PageHeight().ToPoints() - options.MarginTop().ToPoints() +
                           options.HeaderOffset().ToPoints()
                     : options.MarginBottom().ToPoints() - options.FooterOffset().ToPoints();
  side.FrameLeft = options.MarginLeft().ToPoints();
  side.FrameWidth =
      options.PageWidth().ToPoints() - options.MarginLeft().ToPoints() - options.MarginRight().ToPoints();
  return side;
}

std::u16string FormatPageText(const std::u16string& format, const PageTextNumbers& numbers,
                              PdfPageNumberStyle style) {
  std::u16string text = format;
  // The closing brace is part of each token, so {page} does not match inside {pages}. With page 3
  // of 12 in a decimal style, "{page}/{pages}" becomes "3/12".
  const std::pair<std::u16string_view, std::int32_t> tokens[] = {{u"{page}", numbers.PageNumber},
                                                                 {u"{pages}", numbers.TotalPages},
                                                                 {u"{documentpages}", numbers.DocumentPages}};
  for (const auto& [token, number] : tokens) {
    if (text.find(token) == std::u16string::npos) continue;
    const std::u16string value = PdfPageNumberFormatter::Format(number, style);
    std::u16string replaced;
    std::size_t start = 0;
    // Pieces are copied into a second string and the search resumes after each token, so an
    // inserted number is not scanned again for the same token.
    for (std::size_t hit = text.find(token); hit != std::u16string::npos; hit = text.find(token, start)) {
      replaced.append(text, start, hit - start).append(value);
      start = hit + token.size();
    }
    replaced.append(text, start);
    text = std::move(replaced);
  }
  return text;
}

bool HasPageTextZones(const std::array<std::optional<std::u16string>, 3>& zones) {
  // An empty string counts as no content, just like a zone that is not set.
  return std::any_of(zones.begin(), zones.end(), [](const auto& zone) { return zone && !zone->empty(); });
}

double CombineHeaderFooterInlineWidths(std::initializer_list<double> widths) {
  double total = 0;
  int count = 0;
  for (const double width : widths) {
    // Parts without width take no gap either: 100, 0 and 50 give 100 + 50 + 4 = 154, not 158.
    if (width <= 0) continue;
    total += width;
    ++count;
  }
  return count == 0 ? 0 : total + kGroupGap * (count - 1);
}

double AlignHeaderFooterGroup(const PageTextSide& side, int zone, double width) {
  // The result is not clamped. A group of 500 in a frame of 468 starting at 72 begins at 56 when
  // centred and at 40 when right-aligned, both left of the frame.
  if (zone == 1) return side.FrameLeft + (side.FrameWidth - width) / 2;
  if (zone == 2) return side.FrameLeft + side.FrameWidth - width;
  return side.FrameLeft;
}

double MeasureHeaderFooterImagesWidth(const PdfCreateOptions::HeaderFooterImageList& images, int zone) {
  double width = 0;
  int count = 0;
  for (const auto& image : images) {
    if (static_cast<int>(image->Alignment()) != zone) continue;
    // An image of zero width still counts for a gap here, unlike in
    // CombineHeaderFooterInlineWidths.
    width += image->Width().ToPoints();
    ++count;
  }
  return count == 0 ? 0 : width + kGroupGap * (count - 1);
}

double HeaderFooterShapeStep(double width) {
  // The round trip through OfficeLength gives the width the same rounding as a length stored in
  // that type.
  return core::OfficeLength::FromPoints(width).ToPoints();
}

double MeasureHeaderFooterShapesWidth(const PdfCreateOptions::HeaderFooterShapeList& shapes, int zone) {
  double width = 0;
  int count = 0;
  for (const auto& shape : shapes) {
    // A shape with its own page position lies outside the inline row, so it takes up neither width
    // nor gap.
    if (static_cast<int>(shape->Alignment()) != zone || shape->PagePosition()) continue;
    width += HeaderFooterShapeStep(shape->Shape().Width());
    ++count;
  }
  return count == 0 ? 0 : width + kGroupGap * (count - 1);
}

HeaderFooterGroup ResolveHeaderFooterGroup(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                                           int zone, const PageTextNumbers& numbers) {
  HeaderFooterGroup group;
  group.TextWidth = MeasureHeaderFooterTextWidth(options, variantPage, header, zone, numbers);
  group.ImagesWidth = MeasureHeaderFooterImagesWidth(options.GetImagesForPage(header, variantPage), zone);
  group.ShapesWidth = MeasureHeaderFooterShapesWidth(options.GetShapesForPage(header, variantPage), zone);
  // Uses the same alignment and width rules as BuildSide, so items placed from this X line up with
  // the written text; changing one alone would pull them apart.
  group.X = AlignHeaderFooterGroup(
      DescribePageTextSide(options, header), zone,
      CombineHeaderFooterInlineWidths({group.TextWidth, group.ImagesWidth, group.ShapesWidth}));
  return group;
}

double MeasureHeaderFooterTextWidth(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                                    int zone, const PageTextNumbers& numbers) {
  const bool hasText = header ? options.HasHeaderTextContentForPage(variantPage)
                              : options.HasFooterTextContentForPage(variantPage);
  if (!hasText) return 0;
  const PageTextSide side = DescribePageTextSide(options, header);
  const VariantText text = ReadVariantText(options, variantPage, header);
  // No colour is passed because only the width is wanted.
  std::optional<std::vector<PdfTextRunPtr>> runs = ZoneRuns(text, side, zone, numbers, options, std::nullopt);
  // The single text belongs to one zone only, the side's alignment. For a right-aligned footer,
  // zones 0 and 1 measure 0, and if zone content exists an empty zone also stays 0.
  if (!runs && !text.ZoneSegments && !text.Zones && zone == side.Align)
    runs = SingleTextRuns(text, side, numbers, options, std::nullopt);
  return runs ? MeasurePageTextRuns(*runs, side.Font, options, side.Size) : 0;
}

void ReportHeaderFooterBounds(PdfCreateOptions& options, const std::string& label, const std::string& subject,
                              double x, std::optional<double> y, double width, std::optional<double> height) {
  const double pageWidth = options.PageWidth().ToPoints();
  const double pageHeight = options.PageHeight().ToPoints();
  bool outside = x < -kPageTolerance || x + width > pageWidth + kPageTolerance;
  // The vertical check needs both y and height; with either missing, only the horizontal extent
  // decides. On a page 612 wide, x 500 with width 120 ends at 620 and is reported.
  if (y && height) outside = outside || *y < -kPageTolerance || *y + *height > pageHeight + kPageTolerance;
  if (!outside) return;
  // Only records a warning; the position and size of the content stay as they are.
  options.AddLayoutDiagnostic(
      "header-footer-page-bounds-clipped", label,
      label + " " + subject + " extends beyond the physical page bounds and may be clipped by the PDF page.",
      PdfLayoutDiagnosticKind::ClippedContent, PdfConversionWarningSeverity::Warning, x, y, width, height);
}

std::string BuildHeader(PdfCreateOptions& options, std::int32_t variantPage, const PageTextNumbers& numbers,
                        const std::string& fontResource, const PageTextFontResources& resources) {
  return BuildSide(options, variantPage, true, numbers, fontResource, resources);
}

std::string BuildFooter(PdfCreateOptions& options, std::int32_t variantPage, const PageTextNumbers& numbers,
                        const std::string& fontResource, const PageTextFontResources& resources) {
  return BuildSide(options, variantPage, false, numbers, fontResource, resources);
}

void EnsurePageTextFontResources(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                                 const PageTextNumbers& numbers, const PageTextFaceCallbacks& callbacks) {
  // The runs depend on the formatted numbers, since fallback splitting works on the final text.
  // The numbers passed here should therefore be those used for drawing, or a face could be missing
  // then.
  const PageTextSide side = DescribePageTextSide(options, header);
  const VariantText text = ReadVariantText(options, variantPage, header);
  if (text.ZoneSegments || text.Zones) {
    for (int zone = 0; zone < 3; ++zone) {
      // Colour plays no part in choosing a face, so none is given; empty zones report nothing.
      if (auto runs = ZoneRuns(text, side, zone, numbers, options, std::nullopt))
        ReportRunFaces(*runs, side, options, callbacks);
    }
    return;
  }
  ReportRunFaces(SingleTextRuns(text, side, numbers, options, std::nullopt), side, options, callbacks);
}

}  // namespace marlune::pdf::PdfWriter
