/*
 * Checks the bounding box of a scene's elements against a canvas, then compares the text boxes
 * with each other. AnalyzeAtOffset validates the canvas and runs Walk, which reports boxes outside
 * it and collects the text boxes on the way. FindTextOverlaps then sorts and compares what Walk
 * collected, so it has to run second. Both append to the same issue list, with canvas findings
 * ahead of overlaps. Exceeding an overlap limit throws, and the caller then gets no report at all.
 */
#include "core/drawing/OfficeDrawingQualityAnalyzer.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/drawing/geometry/OfficeGeometry.h"
#include "core/math/FixedDecimal.h"
#include "core/math/Rounding.h"
#include "core/text/Utf.h"

namespace marlune::core::drawing {
namespace {

// "0.###": at most three decimals, halves away from zero.
std::string Decimal(double value) {
  // 0.0625 becomes 62.5 and rounds to 63 thousandths; the sign travels separately, so negative
  // values round the same way.
  const double scaled = math::RoundHalfAwayFromZero(std::fabs(value) * 1000);
  // Casting a double beyond the 64-bit range is undefined, so anything from 1.8e19 up, a little
  // below 2^64, becomes the maximum.
  const std::uint64_t magnitude = scaled >= 1.8e19 ? UINT64_MAX : static_cast<std::uint64_t>(scaled);
  return math::FormatFixedDecimal(value < 0, magnitude, 3);
}

const char* KindName(OfficeDrawingQualityIssueKind kind) {
  switch (kind) {
    case OfficeDrawingQualityIssueKind::OutsideCanvas:
      return "OutsideCanvas";
    case OfficeDrawingQualityIssueKind::TextOverlap:
      return "TextOverlap";
    case OfficeDrawingQualityIssueKind::Unsupported:
      return "Unsupported";
  }
  return "Unknown";
}

// Reads the rotation centre without testing it, which relies on the text elements' constructors
// having filled it in.
template <typename Settings>
OfficeTransform::Bounds RotatedFrameBounds(const Settings& s) {
  return OfficeGeometry::GetRotatedRectangleBounds(s.X, s.Y, s.Width, s.Height, s.RotationDegrees,
                                                   *s.RotationCenterX, *s.RotationCenterY);
}

// Gives the box in the element's own coordinates; Run applies the transforms of enclosing effect
// groups afterwards.
OfficeTransform::Bounds ElementBounds(const OfficeDrawingElement& element) {
  switch (element.Kind()) {
    case OfficeDrawingElementKind::Text:
      return RotatedFrameBounds(static_cast<const OfficeDrawingText&>(element).Settings());
    case OfficeDrawingElementKind::RichText:
      return RotatedFrameBounds(static_cast<const OfficeDrawingRichText&>(element).Settings());
    case OfficeDrawingElementKind::Shape: {
      const auto& shape = static_cast<const OfficeDrawingShape&>(element);
      return {shape.X(), shape.Y(), shape.X() + shape.Shape().Width(), shape.Y() + shape.Shape().Height()};
    }
    case OfficeDrawingElementKind::Image: {
      const images::OfficeImageRectangle r =
          static_cast<const OfficeDrawingImage&>(element).Projection().GetDestinationBounds();
      return {r.X, r.Y, r.X + r.Width, r.Y + r.Height};
    }
    case OfficeDrawingElementKind::TilingPattern: {
      const images::OfficeImageRectangle& r = static_cast<const OfficeDrawingTilingPattern&>(element).Area();
      return {r.X, r.Y, r.X + r.Width, r.Y + r.Height};
    }
    case OfficeDrawingElementKind::Group: {
      const auto& group = static_cast<const OfficeDrawingGroup&>(element);
      // The clip path's size stands for the whole group, so children reaching beyond it do not
      // enlarge the box.
      const double w = group.ClipPath().Width(), h = group.ClipPath().Height();
      if (group.FrameTransform() && group.FrameTransform()->Turns()) {
        return group.FrameTransform()->CreateDestinationTransform().TransformRectangleBounds(group.X(),
                                                                                             group.Y(), w, h);
      }
      return {group.X(), group.Y(), group.X() + w, group.Y() + h};
    }
    case OfficeDrawingElementKind::Link: {
      const auto& link = static_cast<const OfficeDrawingLink&>(element);
      return {link.X(), link.Y(), link.X() + link.Width(), link.Y() + link.Height()};
    }
    // Effect groups do not arrive here, because Run opens them before it asks for bounds.
    default:
      return {0, 0, 0, 0};
  }
}

// Null means the element takes no part in the overlap check. Otherwise the pointer refers to the
// element's own string.
const std::u16string* TextOf(const OfficeDrawingElement& element) {
  switch (element.Kind()) {
    case OfficeDrawingElementKind::Text:
      return &static_cast<const OfficeDrawingText&>(element).Text();
    case OfficeDrawingElementKind::RichText:
      return &static_cast<const OfficeDrawingRichText&>(element).Text();
    default:
      return nullptr;
  }
}

// Text is borrowed from the scene, which must outlive the box. Bounds are in scene coordinates
// with all effect group transforms applied, and Index is that of the top-level element.
struct TextBox {
  const std::u16string* Text;
  std::int32_t Index;
  OfficeTransform::Bounds Bounds;
};

// Text of 32 UTF-16 units stays whole; 33 units become the first 29 plus three dots, again 32.
std::string ShortText(const std::u16string& text) {
  if (text.size() <= 32) return text::Utf16ToUtf8(text);
  return text::Utf16ToUtf8(std::u16string_view(text).substr(0, 29)) + "...";
}

// A sweep over the boxes by left edge: a pair is compared only while the
// later box starts before the earlier one ends.
void FindTextOverlaps(std::vector<TextBox>& boxes, double t, const CancellationToken& cancellation,
                      std::vector<OfficeDrawingQualityIssue>& issues) {
  constexpr std::int64_t kMaxWork = 1'000'000;
  constexpr std::int32_t kMaxOverlaps = 4096;
  // The early break below depends on this order. Being stable, the sort keeps boxes with equal
  // left edges in scene order, so the findings come out in a repeatable order.
  std::stable_sort(boxes.begin(), boxes.end(),
                   [](const TextBox& a, const TextBox& b) { return a.Bounds.minX < b.Bounds.minX; });
  std::int64_t work = 0;
  std::int32_t overlaps = 0;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const OfficeTransform::Bounds& a = boxes[i].Bounds;
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      cancellation.ThrowIfCancellationRequested();
      const OfficeTransform::Bounds& b = boxes[j].Bounds;
      // Left edges only grow from here on, so no later box can overlap this one by more than t.
      // With a box from 0 to 10 and t = 0.01, the scan stops at the first box starting at 9.99 or
      // beyond.
      if (b.minX >= a.maxX - t) break;
      // Counts pairs over the whole sweep, not per box: the millionth comparison still runs and
      // the next one throws.
      if (++work > kMaxWork) throw NotSupportedError("Drawing text overlap analysis exceeds its work limit.");
      // For spans 0 to 10 and 8 to 15 the shared width is 10 - 8 = 2. Boxes that only touch share
      // 0 and are not reported.
      if (std::min(a.maxX, b.maxX) - std::max(a.minX, b.minX) > t &&
          std::min(a.maxY, b.maxY) - std::max(a.minY, b.minY) > t) {
        if (++overlaps > kMaxOverlaps)
          throw NotSupportedError("Drawing text overlap analysis exceeds its diagnostic limit.");
        // The first index belongs to the box further left, so it can be larger than the related
        // one. Two texts inside one effect group carry the same index twice.
        issues.emplace_back("Text box '" + ShortText(*boxes[i].Text) + "' overlaps text box '" +
                                ShortText(*boxes[j].Text) + "'.",
                            OfficeDrawingQualityIssueKind::TextOverlap, boxes[i].Index, boxes[j].Index);
      }
    }
  }
}

// State of a single analysis. It is filled by position in AnalyzeAtOffset, so the order of the
// fields matters, and the references must stay valid while Run works.
struct Walk {
  const OfficeDrawingQualityOptions& options;
  const CancellationToken& cancellation;
  double canvasWidth, canvasHeight, offsetX, offsetY;
  std::vector<OfficeDrawingQualityIssue>& issues;
  std::vector<TextBox> textBoxes;

  // Effect groups nest as deep as their scenes: an explicit stack walks them.
  void Run(const OfficeDrawing& drawing) {
    struct Pending {
      const OfficeDrawingElement* Element;
      std::int32_t Index;
      OfficeTransform Transform;
    };
    std::vector<Pending> stack;
    // Pushed from last to first, so that the stack hands the elements back in scene order.
    for (std::size_t i = drawing.Elements().size(); i-- > 0;) {
      stack.push_back({drawing.Elements()[i].get(), static_cast<std::int32_t>(i), OfficeTransform()});
    }
    while (!stack.empty()) {
      cancellation.ThrowIfCancellationRequested();
      // Copied because pop_back destroys the entry and the pushes below may move the stack's
      // storage.
      const Pending item = stack.back();
      stack.pop_back();
      if (item.Element->Kind() == OfficeDrawingElementKind::EffectGroup) {
        const auto& group = static_cast<const OfficeDrawingEffectGroup&>(*item.Element);
        // A child's point passes through its own group's transform first, then through those of
        // the groups around it.
        const OfficeTransform inner = group.Transform().Then(item.Transform);
        const auto& elements = group.Drawing().Elements();
        for (std::size_t i = elements.size(); i-- > 0;)
          stack.push_back({elements[i].get(), item.Index, inner});
        continue;
      }
      const OfficeTransform::Bounds b = ElementBounds(*item.Element);
      const OfficeTransform::Bounds m =
          item.Transform.TransformRectangleBounds(b.minX, b.minY, b.maxX - b.minX, b.maxY - b.minY);
      const double t = options.BoundsTolerance;
      // Moves scene coordinates to canvas coordinates: with offsetX 40, an element from 50 to 70
      // is tested as 10 to 30.
      const double x0 = m.minX - offsetX, y0 = m.minY - offsetY, x1 = m.maxX - offsetX, y1 = m.maxY - offsetY;
      // On a canvas 100 wide with tolerance 0.01, a right edge at 100.005 passes and one at 100.02
      // is reported.
      if (x0 < -t || y0 < -t || x1 > canvasWidth + t || y1 > canvasHeight + t) {
        issues.emplace_back("Element bounds [" + Decimal(x0) + "," + Decimal(y0) + "," + Decimal(x1) + "," +
                                Decimal(y1) + "] exceed drawing bounds [0,0," + Decimal(canvasWidth) + "," +
                                Decimal(canvasHeight) + "].",
                            OfficeDrawingQualityIssueKind::OutsideCanvas, item.Index);
      }
      // Stored without the canvas offset, since a shift common to all boxes does not change their
      // overlaps.
      if (const std::u16string* text = TextOf(*item.Element)) textBoxes.push_back({text, item.Index, m});
    }
  }
};

}  // namespace

std::string OfficeDrawingQualityIssue::ToString() const {
  std::string text = std::string(KindName(kind_)) + " at element " + std::to_string(elementIndex_);
  if (related_) text += " related to element " + std::to_string(*related_);
  return text + ": " + message_;
}

// Uses the drawing's own size as the canvas, so a size that is not finite and positive raises the
// canvas errors of AnalyzeAtOffset.
OfficeDrawingQualityReport OfficeDrawingQualityAnalyzer::Analyze(const OfficeDrawing& drawing,
                                                                 const OfficeDrawingQualityOptions& options) {
  return AnalyzeAtOffset(drawing, options, CancellationToken(), drawing.Width(), drawing.Height(), 0, 0);
}

OfficeDrawingQualityReport OfficeDrawingQualityAnalyzer::AnalyzeAtOffset(
    const OfficeDrawing& drawing, const OfficeDrawingQualityOptions& options,
    const CancellationToken& cancellation, double canvasWidth, double canvasHeight, double offsetX,
    double offsetY) {
  constexpr const char* kDefaultText = "Specified argument was out of the range of valid values.";
  // The finite test is needed beside the comparison, because NaN <= 0 is false.
  if (!std::isfinite(canvasWidth) || canvasWidth <= 0)
    throw ArgumentOutOfRangeError("canvasWidth", kDefaultText);
  if (!std::isfinite(canvasHeight) || canvasHeight <= 0)
    throw ArgumentOutOfRangeError("canvasHeight", kDefaultText);
  cancellation.ThrowIfCancellationRequested();
  OfficeDrawingQualityReport report;
  // The walk writes straight into the report's list. It collects text boxes even when the overlap
  // check is switched off; they are then just dropped.
  Walk walk{options, cancellation, canvasWidth, canvasHeight, offsetX, offsetY, report.Issues, {}};
  walk.Run(drawing);
  if (options.CheckTextOverlap)
    FindTextOverlaps(walk.textBoxes, options.TextOverlapTolerance, cancellation, report.Issues);
  return report;
}

}  // namespace marlune::core::drawing
