/*
 * Places the pictures of a page's header and footer beside their zone's text, checks the three
 * zones for width and spacing, and moves the finished records into the page's image list.
 * AddHeaderFooterImages drives the work: for both sides it places the pictures and runs the zone
 * checks, and only then reports bounds and appends. The shapes must already be placed when it is
 * called, because the checks measure text, pictures and shapes together. The bounds taken at
 * placement serve both the checks and the reports.
 */
#include "pdf/layout/pagetext/HeaderFooterImages.h"

#include <algorithm>
#include <array>
#include <limits>

#include "core/text/WhiteSpace.h"
#include "pdf/layout/pagetext/PageTextZoneLayouts.h"
#include "pdf/layout/pagetext/PageTextZones.h"
#include "pdf/model/running/PdfHeaderFooterImage.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr double kGroupGap = 4;
// Slack in points, so that rounding in summed positions raises no diagnostic. Both the frame check
// and the neighbour check use it.
constexpr double kFrameTolerance = 0.01;
constexpr double kZoneSeparation = 2;

}  // namespace

std::vector<PlacedHeaderFooterImage> PlaceHeaderFooterImages(PdfCreateOptions& options,
                                                             std::int32_t variantPage, bool header,
                                                             const PageTextNumbers& numbers) {
  std::vector<PlacedHeaderFooterImage> placed;
  const auto& images = options.GetImagesForPage(header, variantPage);
  if (images.empty()) return placed;
  const PageTextSide side = DescribePageTextSide(options, header);
  // A zone's group is resolved at its first picture and kept, so zones without pictures are not
  // resolved here. The alignment's number is the index, so it must stay within 0 to 2.
  std::array<std::optional<HeaderFooterGroup>, 3> groups;
  std::array<double, 3> offsets{};
  for (const auto& image : images) {
    const int zone = static_cast<int>(image->Alignment());
    auto& group = groups[static_cast<std::size_t>(zone)];
    if (!group) group = ResolveHeaderFooterGroup(options, variantPage, header, zone, numbers);
    const double width = image->Width().ToPoints();
    const double height = image->Height().ToPoints();
    // With the group at 100, text 50 wide and pictures 20 wide, the first picture starts at 154
    // and the second at 178. Without text the first one starts at 100, with no gap.
    const double x = group->X + (group->TextWidth > 0 ? group->TextWidth + kGroupGap : 0) +
                     offsets[static_cast<std::size_t>(zone)];
    // This is the bottom edge. With the header line at 700 and a height of 30 it is 670, or 700
    // for a picture that keeps its bottom on the line.
    const double y = !header ? side.Line : image->KeepBottomOnHeaderLine ? side.Line : side.Line - height;
    PlacedHeaderFooterImage picture;
    picture.Zone = zone;
    picture.Record = CreatePageImage(*image->ToImageBlock(), *image->Style(), x, y, width, height);
    // A picture that says nothing is page decoration.
    picture.Record.IsArtifact = !picture.Record.AltText || core::text::IsBlank(*picture.Record.AltText);
    // The checks and reports use these bounds, while the zone offset below advances by the plain
    // width.
    picture.Bounds = GetImageAnnotationBounds(picture.Record);
    placed.push_back(std::move(picture));
    offsets[static_cast<std::size_t>(zone)] += width + kGroupGap;
  }
  return placed;
}

void ValidateHeaderFooterGroupLayouts(PdfCreateOptions& options, std::int32_t variantPage, bool header,
                                      const PageTextNumbers& numbers,
                                      const std::vector<PlacedHeaderFooterImage>& pictures,
                                      const std::vector<PlacedHeaderFooterShape>& shapes,
                                      RunningShapePaintCache& shapePaint) {
  const PageTextSide side = DescribePageTextSide(options, header);
  std::vector<HeaderFooterGroupLayout> groups;
  for (int zone = 0; zone < 3; ++zone) {
    // The inverted infinite span stands for an empty zone: the first real edge replaces both ends.
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    const HeaderFooterGroup group = ResolveHeaderFooterGroup(options, variantPage, header, zone, numbers);
    if (group.TextWidth > 0) {
      left = group.X;
      right = group.X + group.TextWidth;
    }
    for (const PlacedHeaderFooterImage& picture : pictures) {
      if (picture.Zone != zone) continue;
      left = std::min(left, picture.Bounds.Left);
      right = std::max(right, picture.Bounds.Right);
    }
    for (const PlacedHeaderFooterShape& shape : shapes) {
      if (shape.Zone != zone || shape.Shape->PagePosition()) continue;
      // Cached bounds are relative to the shape's corner, hence the added X.
      for (const RunningPaintBounds& bounds : shapePaint.Get(shape.Shape).Bounds) {
        left = std::min(left, shape.X + bounds.X);
        right = std::max(right, shape.X + bounds.X + bounds.Width);
      }
    }
    // Still inverted, so the zone holds nothing and takes no part in the neighbour check.
    if (left > right) continue;
    const double width = right - left;
    groups.push_back({left, width});
    if (left < side.FrameLeft - kFrameTolerance ||
        left + width > side.FrameLeft + side.FrameWidth + kFrameTolerance) {
      options.AddLayoutDiagnostic(
          "header-footer-content-overflow", side.Label,
          side.Label + " zone content exceeds the page content frame and was preserved as authored.",
          PdfLayoutDiagnosticKind::Overflow, PdfConversionWarningSeverity::Warning, left, std::nullopt, width,
          std::nullopt);
    }
  }
  // Zone order need not be left-to-right order once content is wide, so neighbours are found by
  // left edge. Equal edges keep zone order.
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.X < b.X; });
  for (std::size_t i = 1; i < groups.size(); ++i) {
    // A group ending at 200 needs its right neighbour to start at 201.99 or later.
    if (groups[i - 1].X + groups[i - 1].Width + kZoneSeparation > groups[i].X + kFrameTolerance) {
      options.AddLayoutDiagnostic("header-footer-zone-overlap", side.Label,
                                  side.Label + " zones overlap and were preserved as authored.",
                                  PdfLayoutDiagnosticKind::Overflow, PdfConversionWarningSeverity::Warning);
    }
  }
}

void AddHeaderFooterImages(std::vector<PageImage>& pageImages, PdfCreateOptions& options,
                           const PageTextNumbers& numbers, std::int32_t variantPage,
                           const PageHeaderFooterShapes& shapes, RunningShapePaintCache& shapePaint) {
  std::array<std::vector<PlacedHeaderFooterImage>, 2> sides;
  for (const bool header : {true, false}) {
    auto& pictures = sides[header ? 0 : 1];
    pictures = PlaceHeaderFooterImages(options, variantPage, header, numbers);
    ValidateHeaderFooterGroupLayouts(options, variantPage, header, numbers, pictures, shapes[header ? 0 : 1],
                                     shapePaint);
  }
  for (const bool header : {true, false}) {
    const std::string label = header ? "Header" : "Footer";
    for (PlacedHeaderFooterImage& picture : sides[header ? 0 : 1]) {
      const ImageAnnotationBounds& b = picture.Bounds;
      // The bounds hold edges, while the report takes a corner and a size.
      ReportHeaderFooterBounds(options, label, "image", b.Left, b.Bottom, b.Right - b.Left, b.Top - b.Bottom);
      pageImages.push_back(std::move(picture.Record));
    }
  }
}

}  // namespace marlune::pdf::PdfWriter
