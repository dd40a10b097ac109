/*
 * Handles header and footer shapes in two steps: placement works out each shape's corner, and
 * BuildHeaderFooterShapes later reports and paints from those corners. PlacePageHeaderFooterShapes
 * produces the pair that the second step takes, with the header at index 0. Measured paint comes
 * from the shared cache relative to the shape's corner, so each use adds the placed position.
 */
#include "pdf/layout/pagetext/HeaderFooterShapes.h"

#include <array>
#include <optional>

#include "pdf/layout/pagetext/HeaderFooterShapePainting.h"
#include "pdf/layout/pagetext/PageTextZones.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"
#include "pdf/model/running/PdfHeaderFooterShape.h"

namespace marlune::pdf::PdfWriter {
namespace {

constexpr double kGroupGap = 4;
// The region word looked for in cached messages, which ReplaceRegion swaps for the side being
// built.
constexpr std::string_view kUnmeasuredRegion = "Running";

// An empty group takes no gap: a width of 50 gives 54, a width of 0 gives 0.
double GapAfter(double width) {
  return width > 0 ? width + kGroupGap : 0;
}

// The message is taken by value, so the cached note keeps its wording for the next use. Only the
// first match is replaced, and a message without the word comes back unchanged.
std::string ReplaceRegion(std::string message, const std::string& label) {
  if (const auto at = message.find(kUnmeasuredRegion); at != std::string::npos)
    message.replace(at, kUnmeasuredRegion.size(), label);
  return message;
}

void AddHeaderFooterShape(std::string& content, RunningShapePaintCache& cache, Page& page,
                          PdfCreateOptions& options, const PlacedHeaderFooterShape& placed, bool header) {
  const std::string label = header ? "Header" : "Footer";
  // Runs before anything is reported or drawn for this shape.
  PdfDrawingValidation::ValidateDrawingStyle(placed.Shape->Block().Style().get(), label + " shape");
  const RunningShapePaint& paint = cache.Get(placed.Shape);
  for (const std::string& note : paint.UnmeasuredMessages) {
    options.AddUnassessedLayoutWarning("header-footer-paint-bounds-unmeasured", label,
                                       ReplaceRegion(note, label));
  }
  for (const RunningPaintBounds& bounds : paint.Bounds) {
    ReportHeaderFooterBounds(options, label, bounds.Kind, placed.X + bounds.X, placed.Y + bounds.Y,
                             bounds.Width, bounds.Height);
  }
  DrawHeaderFooterShapeGeometryAt(content, page, placed.Shape->Shape(), placed.X, placed.Y);
}

}  // namespace

std::vector<PlacedHeaderFooterShape> PlaceHeaderFooterShapes(PdfCreateOptions& options,
                                                             std::int32_t variantPage, bool header,
                                                             const PageTextNumbers& numbers) {
  std::vector<PlacedHeaderFooterShape> placed;
  const auto& shapes = options.GetShapesForPage(header, variantPage);
  if (shapes.empty()) return placed;
  const PageTextSide side = DescribePageTextSide(options, header);
  // Filled at the first shape that belongs to the zone; shapes with a page position never need it.
  std::array<std::optional<HeaderFooterGroup>, 3> groups;
  std::array<double, 3> offsets{};
  for (const auto& shape : shapes) {
    const int zone = static_cast<int>(shape->Alignment());
    const double height = shape->Shape().Height();
    PlacedHeaderFooterShape item;
    item.Zone = zone;
    item.Shape = shape;
    if (const auto& position = shape->PagePosition()) {
      item.X = position->X;
      // The position counts down from the top of the page to the top of the box. On a page 800
      // high, Y 100 and height 50 give a bottom edge of 650. The zone's offset does not advance.
      item.Y = options.PageHeight().ToPoints() - position->Y - height;
      placed.push_back(std::move(item));
      continue;
    }
    const auto index = static_cast<std::size_t>(zone);
    if (!groups[index]) groups[index] = ResolveHeaderFooterGroup(options, variantPage, header, zone, numbers);
    const HeaderFooterGroup& group = *groups[index];
    // With the group at 72, text 50 wide and pictures 30 wide, the first shape starts at 72 + 54 +
    // 34 = 160. After a step of 20 the next one starts at 184.
    item.X = group.X + GapAfter(group.TextWidth) + GapAfter(group.ImagesWidth) + offsets[index];
    item.Y = header ? side.Line - height : side.Line;
    placed.push_back(std::move(item));
    // The advance uses HeaderFooterShapeStep, not the raw width, so any other code that sums shape
    // widths must use it too.
    offsets[index] += HeaderFooterShapeStep(shape->Shape().Width()) + kGroupGap;
  }
  return placed;
}

PageHeaderFooterShapes PlacePageHeaderFooterShapes(PdfCreateOptions& options, const PageTextNumbers& numbers,
                                                   std::int32_t variantPage) {
  // A braced list is evaluated from left to right, so the header's shapes are placed first.
  return {PlaceHeaderFooterShapes(options, variantPage, true, numbers),
          PlaceHeaderFooterShapes(options, variantPage, false, numbers)};
}

std::string BuildHeaderFooterShapes(RunningShapePaintCache& cache, Page& page, PdfCreateOptions& options,
                                    const PageHeaderFooterShapes& shapes) {
  std::string content;
  // Where the two sides overlap, footer shapes paint over header shapes.
  for (const bool header : {true, false}) {
    for (const PlacedHeaderFooterShape& placed : shapes[header ? 0 : 1])
      AddHeaderFooterShape(content, cache, page, options, placed, header);
  }
  return content;
}

}  // namespace marlune::pdf::PdfWriter
