#include "pdf/layout/tables/floating/FloatingBlockAvoidance.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "pdf/layout/graphics/PictureAnchoring.h"
#include "pdf/layout/passes/BlockSequence.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/layout/tables/floating/FloatingTables.h"
#include "pdf/layout/tables/flow/TableFlowStyle.h"
#include "pdf/model/tables/TableBlock.h"

namespace marlune::pdf {

bool KeepsClearOfFloatingTables(const LayoutContext& context, const IPdfBlock& block) {
  switch (block.Kind()) {
    case PdfBlockKind::Heading:
    case PdfBlockKind::BulletList:
    case PdfBlockKind::NumberedList:
    case PdfBlockKind::Image:
    case PdfBlockKind::HorizontalRule:
    case PdfBlockKind::CheckBox:
    case PdfBlockKind::TextField:
    case PdfBlockKind::ChoiceField:
    case PdfBlockKind::Shape:
    case PdfBlockKind::Drawing:
    case PdfBlockKind::Row:
    case PdfBlockKind::Container:
      return true;
    case PdfBlockKind::Table:
      // A floating table finds its own place.
      return !ResolveEffectiveTableStyle(context, static_cast<const TableBlock&>(block))->Position;
    default:
      return false;
  }
}

namespace {

// Blocks that paint their own text or boxes without wrapping it around
// pictures; headings and panels wrap their lines themselves.
bool KeepsClearOfPictures(const LayoutContext& context, const IPdfBlock& block) {
  switch (block.Kind()) {
    case PdfBlockKind::Heading:
    case PdfBlockKind::Container:
      return false;
    default:
      return KeepsClearOfFloatingTables(context, block);
  }
}

// The rectangles the block must not overlap on the current page.
std::vector<TextExclusion> FloatingContentOf(const LayoutContext& context, const IPdfBlock& block) {
  std::vector<TextExclusion> rectangles;
  if (context.outsideFloatingContent) return rectangles;
  const bool pictures = !context.pictureAnchors->Known().empty() && KeepsClearOfPictures(context, block);
  if (!pictures && !HasFloatingTables(context)) return rectangles;
  if (!KeepsClearOfFloatingTables(context, block)) return rectangles;
  const auto page = static_cast<std::int32_t>(context.pages.size()) + 1;
  for (const FloatingTableExclusion& table : context.floatingTables)
    if (table.Page == page) rectangles.push_back({table.Left, table.Right, table.Top, table.Bottom, 0});
  if (pictures) {
    const std::vector<TextExclusion> placed = BlockingPictureExclusions(context);
    rectangles.insert(rectangles.end(), placed.begin(), placed.end());
  }
  return rectangles;
}

// Moves the cursor below every rectangle that overlaps the band of the
// height below it across the text column; each move goes down, so the
// sweeps end.
void AvoidRectangles(LayoutContext& context, const std::vector<TextExclusion>& rectangles, double height) {
  const double left = context.currentOptions->MarginLeft().ToPoints();
  for (bool moved = true; moved;) {
    moved = false;
    for (const TextExclusion& r : rectangles) {
      if (r.Bottom >= context.y || r.Top <= context.y - height) continue;
      if (r.Right <= left || r.Left >= left + context.contentWidth) continue;
      context.y = r.Bottom;
      moved = true;
    }
  }
}

}  // namespace

void AvoidFloatingContent(LayoutContext& context, const IPdfBlock& block, double height) {
  const std::vector<TextExclusion> rectangles = FloatingContentOf(context, block);
  if (!rectangles.empty()) AvoidRectangles(context, rectangles, std::max(1.0, height));
}

std::optional<double> NextFloatingContentTop(const LayoutContext& context, const IPdfBlock& block) {
  const double left = context.currentOptions->MarginLeft().ToPoints();
  std::optional<double> next;
  for (const TextExclusion& r : FloatingContentOf(context, block)) {
    if (r.Bottom >= context.y || r.Right <= left || r.Left >= left + context.contentWidth) continue;
    if (!next || r.Top > *next) next = std::min(r.Top, context.y);
  }
  return next;
}

void AvoidFloatingContentBefore(LayoutContext& context, const IPdfBlock& block) {
  const std::vector<TextExclusion> rectangles = FloatingContentOf(context, block);
  if (rectangles.empty()) return;
  const PdfCreateOptions& options = *context.currentOptions;
  const double fontSize = options.DefaultFontSize().ToPoints();
  const double left = options.MarginLeft().ToPoints();
  double height = 0;
  if (IsListBlock(block) || block.Kind() == PdfBlockKind::Table) {
    // Lists and tables in the flow go on below floating content they reach
    // line by line and row by row: only their first piece must stand clear.
    height = MeasureNextBlockFirstVisualHeight(context, block, fontSize, context.contentWidth, left);
  } else if (block.Kind() == PdfBlockKind::Container) {
    const MeasuredHeight whole =
        MeasureWholeBlockHeight(context, block, fontSize, context.contentWidth, left);
    height = whole.Measurable ? whole.Height : context.frameTop - options.MarginBottom().ToPoints();
  } else {
    height = MeasureKeepWithNextBlockHeight(context, block, fontSize, context.contentWidth, left);
  }
  AvoidRectangles(context, rectangles, std::max(1.0, height));
}

}  // namespace marlune::pdf
