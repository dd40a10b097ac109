/*
 * Lays a rich text out in its padded box and writes it piece by piece as positioned runs. The
 * entry point skips text that shows nothing and wraps the painting in an effect group when the
 * frame is transformed. The core takes layout, paint bounds and justification tokens from one set
 * of metrics, works out a clip, then walks the lines downward and hands each segment or token to
 * the segment painter. Vertical positions count down from the content top until that painter turns
 * them into PDF space.
 */
#include "pdf/layout/graphics/drawingtext/DrawingRichText.h"

#include <algorithm>
#include <string>

#include "core/text/layout/OfficeDrawingTextLayout.h"
#include "core/text/layout/OfficeTextBlockRenderer.h"
#include "core/text/layout/OfficeTextPlacement.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/drawingtext/DrawingText.h"
#include "pdf/layout/graphics/shapes/ShapeGeometry.h"
#include "pdf/writer/content/ContentStreamBuilder.h"

namespace marlune::pdf {
namespace {

using core::text::OfficeDrawingTextLayout;
using core::text::OfficeRichTextSegment;
using core::text::OfficeTextBaseline;
using core::text::OfficeTextBlockRenderer;
using core::text::OfficeTextDecorationStyle;

// The script factors all apply to the segment's full font size: 10 pt text gives 6.5 pt scripts,
// raised by 3 pt or lowered by 1.5 pt.
constexpr double kScriptScale = 0.65;
constexpr double kSuperscriptRise = 0.3;
constexpr double kSubscriptDrop = 0.15;

// The content origin is in page coordinates with y up, so a distance down from the top is
// subtracted from ContentTop. The clip serves as a template: each segment copies it and fills in
// its own line position.
struct RichTextBox {
  double ContentLeft = 0;
  double ContentTop = 0;
  DrawingPositionedLine Clip;
};

// The size is a parameter of its own because scripts are drawn smaller than the segment's font
// size.
PdfTextRunPtr CreateSegmentRun(const PdfCreateOptions& options, const OfficeRichTextSegment& segment,
                               std::u16string text, double size) {
  PdfTextRun::Parameters parameters;
  parameters.text = std::move(text);
  parameters.bold = segment.Bold();
  parameters.italic = segment.Italic();
  parameters.color = segment.Color();
  parameters.fontSize = core::OfficeLength::FromPoints(size);
  parameters.standardFont = ResolveDrawingTextFont(options, segment.FontFamily());
  // The family is set only when the segment names one; the standard font is resolved in either
  // case.
  if (!segment.FontFamily().empty()) parameters.fontFamily = segment.FontFamily();
  // The cast carries the numeric value over, so both enumerations must keep their values aligned.
  // The same holds for the strike styles below, except Words, which is drawn as a single line.
  parameters.underlineStyle = static_cast<PdfUnderlineStyle>(segment.UnderlineStyle());
  parameters.underline = segment.UnderlineStyle() != OfficeTextDecorationStyle::None;
  parameters.strikeStyle = segment.StrikethroughStyle() == OfficeTextDecorationStyle::Words
                               ? PdfStrikeStyle::Single
                               : static_cast<PdfStrikeStyle>(segment.StrikethroughStyle());
  parameters.strike = segment.StrikethroughStyle() != OfficeTextDecorationStyle::None;
  // Kerning as the layout measured it, else the default features.
  const core::text::OfficeTextKerning::Features kerning = segment.KerningFeatures();
  return PdfTextRun::Create(parameters)
      ->WithFeatureSettings(kerning ? kerning : options.DefaultFontFeatureSettings());
}

// A drawn tab leader inside the text area's clip, from the start of its
// tab gap and below the baseline as laid out.
void PaintTabLeader(LayoutContext& context, const core::text::OfficeTextTabLineLeaderPaint& leader, double x,
                    double baselineY, const DrawingPositionedLine& clip) {
  // An empty rectangle is skipped, and so is one with a NaN edge, since the comparisons are
  // written to fail on it.
  if (!(leader.Left() < leader.Right() && leader.Top() < leader.Bottom())) return;
  ContentStreamBuilder builder(context.content);
  builder.SaveState();
  builder.Rectangle(clip.BoxLeft, clip.BoxBottom, clip.BoxWidth, clip.BoxHeight).ClipPath();
  context.content += " n\n";
  // Leader edges count down from the baseline, so the lower edge is the larger value: with the
  // baseline at 700 and Bottom 2, the shape's lower edge is at 698.
  DrawShapeGeometryAt(context, leader.ToShape(), x + leader.Left(), baselineY - leader.Bottom());
  builder.RestoreState();
}

// One segment (or a token of it) of width w whose baseline lies b below
// the content top, from page x.
void PaintSegment(LayoutContext& context, const OfficeRichTextSegment& segment, const std::u16string& text,
                  double width, double baseline, double x, const RichTextBox& box,
                  const std::optional<core::OfficeColor>& decorationColor) {
  double size = segment.FontSize();
  if (segment.Baseline() == OfficeTextBaseline::Superscript) {
    size *= kScriptScale;
    // The baseline counts downward here, so subtracting raises the text and adding lowers it.
    baseline -= kSuperscriptRise * segment.FontSize();
  } else if (segment.Baseline() == OfficeTextBaseline::Subscript) {
    size *= kScriptScale;
    baseline += kSubscriptDrop * segment.FontSize();
  }
  // Comes before the test for empty text, so a segment that has a leader but no text still shows
  // it.
  if (segment.TabLineLeader())
    PaintTabLeader(context, *segment.TabLineLeader(), x, box.ContentTop - baseline, box.Clip);
  if (text.empty()) return;
  DrawingPositionedLine line = box.Clip;
  // The caller's width, which for a justified space includes the added gap, so decorations can
  // span it.
  line.TargetWidth = width;
  line.Baseline = box.ContentTop - baseline;
  line.LineLeft = x;
  const std::optional<core::OfficeColor> color = segment.Color();
  // Decorations fall back to the segment's own colour when the caller gives none.
  WriteDrawingPositionedRun(context, CreateSegmentRun(*context.currentOptions, segment, text, size),
                            segment.PreparedShaping(), decorationColor ? decorationColor : color, color,
                            line);
}

void DrawDrawingRichTextCore(LayoutContext& context, const core::drawing::OfficeDrawingRichText& text,
                             const std::optional<core::OfficeColor>& decorationColor,
                             DrawingTextMetricsState& state, double x, double y) {
  const core::drawing::OfficeDrawingRichTextSettings& s = text.Settings();
  const core::text::OfficeTextPadding padding = s.Padding.value_or(core::text::OfficeTextPadding{});
  RichTextBox box;
  box.ContentLeft = x + padding.Left;
  box.ContentTop = y - padding.Top;
  const double contentWidth = s.Width - padding.Left - padding.Right;
  const double contentHeight = s.Height - padding.Top - padding.Bottom;
  // Paddings that use up the box leave nothing to paint; written as a negation, the test also
  // stops NaN sizes.
  if (!(contentWidth > 0 && contentHeight > 0)) return;
  const core::drawing::OfficeDrawingTextMetrics& metrics = state.Metrics();
  const core::text::OfficeRichTextBlockLayout layout =
      OfficeDrawingTextLayout::CreateWithHorizontalPaintInsets(text, metrics, contentWidth, contentHeight, 1,
                                                               false);

  double clipLeft = box.ContentLeft;
  double clipWidth = contentWidth;
  // Only text that may run past the sides gets a wider clip. The envelope needs at least one line.
  if ((!s.Wrap || text.OverflowVisible) && !layout.Lines.empty()) {
    const auto [e0, e1] =
        OfficeDrawingTextLayout::HorizontalPaintEnvelope(layout, metrics.SegmentHorizontalPaint());
    clipLeft += std::min(0.0, e0);
    // The clip grows to the painted extent but never shrinks below the content box: with a width
    // of 100 and an envelope from -4 to 110 it starts 4 to the left and is 114 wide.
    clipWidth = std::max(e1, contentWidth) - std::min(0.0, e0);
  }
  // The overhang is added after alignment, shifting the first line down from the aligned top.
  const double blockTop =
      core::text::OfficeTextPlacement::ResolveTop(s.VerticalAlignment, 0, contentHeight, layout.Height) +
      layout.TopOverhang;
  double lo = 0;
  double hi = contentHeight;
  if (text.OverflowVisible) {
    const auto [p0, p1] =
        OfficeDrawingTextLayout::PaintedBounds(layout, metrics.Paint(), metrics.SegmentPaint());
    // Painted bounds are relative to the block's top, so blockTop brings them into the content
    // box's coordinates before they are compared with its edges.
    lo = std::min(0.0, blockTop + p0);
    hi = std::max(blockTop + p1, contentHeight);
  }
  box.Clip.BoxLeft = clipLeft;
  box.Clip.BoxWidth = clipWidth;
  // hi is the lowest point, as values count downward. With lo = -3 and hi = 46 the clip's bottom
  // is 46 below the content top and its height 49, reaching 3 above it.
  box.Clip.BoxBottom = box.ContentTop - hi;
  box.Clip.BoxHeight = hi - lo;
  box.Clip.ClipToBox = true;

  double top = blockTop;
  for (std::size_t i = 0; i < layout.Lines.size(); ++i) {
    const core::text::OfficeRichTextLine& line = layout.Lines[i];
    const double lineHeight =
        OfficeTextBlockRenderer::ResolveRichTextRenderLineHeight(line, layout.LineHeight);
    const double baseline =
        OfficeTextBlockRenderer::ResolveRichTextRenderBaseline(line, true, lineHeight, top);
    const double baseX = box.ContentLeft + line.Offset();
    // The line's offset takes room from the line; an offset wider than the content leaves 0, not a
    // negative width.
    const double available = std::max(0.0, contentWidth - line.Offset());
    if (!OfficeTextBlockRenderer::ShouldJustifyRichTextLine(line, i, layout.Lines.size(), available,
                                                            s.Alignment)) {
      // The pen starts at the aligned left edge and moves by each segment's laid-out width, so the
      // segments stay adjacent.
      double pen =
          core::text::OfficeTextPlacement::ResolveLineLeft(s.Alignment, baseX, available, line.Width());
      for (const OfficeRichTextSegment& segment : line.Segments()) {
        PaintSegment(context, segment, segment.Text(), segment.Width(), baseline, pen, box, decorationColor);
        pen += segment.Width();
      }
    } else {
      // Justified lines are painted token by token, because the gap goes into the spaces and a
      // segment can hold several words.
      const auto tokens = OfficeTextBlockRenderer::CreateRichTextRenderTokens(line, metrics.Measurement());
      // Resolved once for the line and then added to each space that qualifies in the loop below.
      const double gap = OfficeTextBlockRenderer::ResolveRichTextJustificationGap(tokens, available);
      double pen = baseX;
      bool seenWord = false;
      for (std::size_t k = 0; k < tokens.size(); ++k) {
        double width = tokens[k].Width;
        // Every space token between two words takes the gap, as the gap
        // counts them: a space that runs across two segments is two tokens.
        if (tokens[k].IsWhitespace && seenWord && OfficeTextBlockRenderer::HasWordAfter(tokens, k + 1))
          width += gap;
        // Updated after the width is settled. With a gap of 5, the tokens of " a b c " widen the
        // two inner spaces by 5 each, while the leading and trailing spaces keep their own width.
        seenWord = seenWord || !tokens[k].IsWhitespace;
        PaintSegment(context, tokens[k].Segment, tokens[k].Text, width, baseline, pen, box, decorationColor);
        pen += width;
      }
    }
    // Advances by the height resolved for this line, so lines of different heights stack without
    // overlap of their boxes.
    top += lineHeight;
  }
}

// Whether a paragraph holds text, in a run or its label: without, nothing
// shows.
bool HasParagraphText(const std::vector<core::text::OfficeRichTextParagraph>& paragraphs) {
  for (const core::text::OfficeRichTextParagraph& paragraph : paragraphs) {
    if (paragraph.Label()) return true;
    for (const core::text::OfficeRichTextRun& run : paragraph.Runs())
      if (!run.Text().empty()) return true;
  }
  return false;
}

}  // namespace

void DrawDrawingRichTextAt(LayoutContext& context, const core::drawing::OfficeDrawingRichText& text,
                           const std::optional<core::OfficeColor>& decorationColor,
                           DrawingTextMetricsState& state, double left, double top) {
  // Paragraphs, when there are any, replace the settings' runs.
  if (text.Paragraphs().empty() ? text.Text().empty() : !HasParagraphText(text.Paragraphs())) return;
  const core::drawing::OfficeDrawingRichTextSettings& s = text.Settings();
  // X is added but Y subtracted, because the frame's Y runs down while the page's runs up.
  const auto paint = [&] {
    DrawDrawingRichTextCore(context, text, decorationColor, state, left + s.X, top - s.Y);
  };
  if (!text.HasFrameTransform()) {
    paint();
    return;
  }
  // The same paint at the same coordinates; the frame's transform, converted to page space about
  // (left, top), is applied by the group.
  RenderEffectGroup(
      context, core::drawing::OfficeBlendMode::Normal, false, paint, 1,
      ToTopLeftPageTransform(context, left, top, text.CreateFrameTransform().CreateDestinationTransform()));
}

}  // namespace marlune::pdf
