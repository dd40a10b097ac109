/*
 * Turns the contours of already shaped glyphs into one filled path and paints it under a span that
 * reads as the text. Everything that can be refused is checked first, and the path is fully built
 * before the content stream is touched. Two nested lambdas then do the writing: the inner one
 * clips and fills, the outer one adds the logical text unless mask content is being painted. A
 * frame transform wraps both in an effect group. Path coordinates are relative to the frame's
 * top-left corner, y down, until the shape is placed on the page.
 */
#include "pdf/layout/graphics/drawingtext/DrawingPreparedText.h"

#include <cmath>
#include <memory>
#include <vector>

#include "core/Errors.h"
#include "core/fonts/faces/OfficeFontFaceSelectionCache.h"
#include "core/office/OfficePathCommand.h"
#include "core/text/layout/OfficeTextPlacement.h"
#include "pdf/layout/graphics/DrawingMarkedContent.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/drawingtext/DrawingLogicalText.h"
#include "pdf/layout/graphics/shapes/ShapeGeometry.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeDrawingText;
using core::text::OfficeTextDecorationStyle;

// Handed to the contour extraction as its limit on points.
constexpr std::size_t kMaxContourPoints = 1'000'000;

// Another palette name disqualifies the text, since the outlines are filled in a single colour.
bool IsPlainStyle(std::u16string_view style) {
  return style.empty() || core::fonts::SameFamilyName(style, u"normal");
}

// One unwrapped horizontal line at its positions, in the family and text it
// was shaped in, drawn as it was shaped.
bool QualifiesForPreparedGlyphs(const OfficeDrawingText& text,
                                const core::text::OfficePreparedTextShaping& prepared) {
  // The checks keep the outlines and the element in agreement: a different text, for instance,
  // would make the span read other than what is drawn. The optional baseline scale is dereferenced
  // here and must be set.
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  return !s.Wrap && !s.ShrinkToFit && !s.Stacked && !text.HasPadding() && !text.HasParagraphIndent() &&
         s.VerticalAlignment == core::text::OfficeTextVerticalAlignment::Top &&
         s.TextDirection != core::text::OfficeTextDirection::TopToBottom &&
         s.UnderlineStyle == OfficeTextDecorationStyle::None &&
         s.StrikethroughStyle == OfficeTextDecorationStyle::None && *s.BaselineScale == 1 &&
         !text.GlyphTransform && text.StrokeWidth <= 0 && IsPlainStyle(s.FontPalette) &&
         text.Font().FamilyName == prepared.FamilyName() && text.Text() == prepared.Text() &&
         (text.Font().Style &
          (core::text::OfficeFontStyle::Underline | core::text::OfficeFontStyle::Strikethrough)) == 0;
}

}  // namespace

void DrawPreparedDrawingTextAt(LayoutContext& context, const OfficeDrawingText& text, double left,
                               double top) {
  context.cancellation.ThrowIfCancellationRequested();
  const core::text::OfficePreparedTextShaping& prepared = *text.PreparedShaping;
  if (!QualifiesForPreparedGlyphs(text, prepared))
    throw core::NotSupportedError(
        "Prepared PDF glyphs require one unwrapped positioned horizontal monochrome slice without "
        "decorations or specialized text geometry.");
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  const double size = text.Font().Size * *s.BaselineScale;
  const double measured = prepared.Measure(size);
  // Without an advance of its own the element keeps the measured width, so the scale below becomes
  // 1.
  const double advance = s.TextAdvanceWidth.value_or(measured);
  if (!std::isfinite(advance) || advance < 0)
    throw core::NotSupportedError("Prepared PDF glyphs require a finite nonnegative positioned advance.");
  // A line measuring 50 pt with an advance of 60 is stretched by 1.2. A measured width of 0 would
  // divide by zero, so it keeps the scale 1.
  const double xScale = measured > 0 ? advance / measured : 1;
  // The advance is passed, not the measured width, so that the line is aligned by the width it has
  // after scaling.
  const double lineLeft = core::text::OfficeTextPlacement::ResolveLineLeft(s.Alignment, 0, s.Width, advance);

  // The glyphs stand on the baseline the positioned lines use: one font
  // size and the baseline offset below the frame's top.
  const double baseline = text.Font().Size + *s.BaselineOffset;
  // Outlines of every prepared text of the pass are charged to one budget.
  if (!context.cffOperationBudget)
    context.cffOperationBudget = std::make_shared<core::fonts::OfficeCffOperationBudget>();
  std::vector<core::OfficePathCommand> commands;
  for (const std::vector<core::OfficePoint>& contour : prepared.GetContours(
           0, 0, size, kMaxContourPoints, context.cancellation, context.cffOperationBudget.get())) {
    context.cancellation.ThrowIfCancellationRequested();
    // Fewer than three points enclose no area, so there is nothing to fill.
    if (contour.size() < 3) continue;
    for (std::size_t i = 0; i < contour.size(); ++i) {
      // Only x is scaled; the glyphs keep their height. At lineLeft 10 and scale 1.2, a contour x
      // of 20 lands at 34.
      const core::OfficePoint point{lineLeft + contour[i].X * xScale, baseline + contour[i].Y};
      commands.push_back(i == 0 ? core::OfficePathCommand::MoveTo(point)
                                : core::OfficePathCommand::LineTo(point));
    }
    commands.push_back(core::OfficePathCommand::Close());
  }

  const auto paint = [&] {
    // Mask content reaches this paint without the logical span, which would otherwise have started
    // the page.
    if (!context.currentPage) StartPage(context, context.pageOptions);
    ContentStreamBuilder builder(context.content);
    builder.SaveState();
    // The clip is set inside the saved state, so the restore at the end lifts it again.
    if (text.ClipToFrame) {
      builder.Rectangle(left + s.X, top - s.Y - s.Height, s.Width, s.Height).ClipPath();
      context.content += " n\n";
    }
    // Text without outlines, such as spaces, fills nothing but still gets its span.
    if (!commands.empty()) {
      core::drawing::OfficeShape shape = core::drawing::OfficeShape::Path(commands, s.Width, s.Height);
      // Under the nonzero rule, overlapping contours wound the same way stay filled where they
      // cross.
      shape.FillRule = core::drawing::OfficeFillRule::NonZero;
      shape.StrokeWidth = 0;
      shape.FillColor = s.Color.value_or(core::OfficeColor(0, 0, 0));
      // The y passed is the frame's lower edge, in PDF space: with top 700, Y 20 and height 30 it
      // is 650.
      DrawShapeGeometryAt(context, shape, left + s.X, top - s.Y - s.Height);
    }
    builder.RestoreState();
  };
  const auto logical = [&] {
    // Also true while a surrounding logical span paints, so no second span is opened within it.
    if (context.insideMaskContent) {
      paint();
      return;
    }
    // Inside a surrounding figure the span registers no structure of its own.
    const RaisedContextSwitch suppressed(context, &LayoutContext::suppressStructure,
                                         context.suppressNestedMarkedContent);
    RenderLogicalText(context, prepared.Text(), left + s.X + lineLeft, top - s.Y - baseline, paint, advance,
                      size, &text);
  };
  // Inside the group all positions stay those of the untransformed frame; the group's transform
  // moves them.
  if (text.HasFrameTransform()) {
    RenderEffectGroup(
        context, core::drawing::OfficeBlendMode::Normal, false, logical, 1,
        ToTopLeftPageTransform(context, left, top, text.CreateFrameTransform().CreateDestinationTransform()));
  } else {
    logical();
  }
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
