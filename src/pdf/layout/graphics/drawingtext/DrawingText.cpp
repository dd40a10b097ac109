/*
 * Paints a scene's text element as PDF text and picks the road it takes. DrawDrawingTextAt turns
 * away what cannot be painted, hands glyphs shaped beforehand to their own painter and resolves
 * the face of the rest. DrawResolvedDrawingTextAt then chooses between native vertical glyphs, one
 * rich run laid out in the frame, and lines set at computed baselines. The positioned lines meet
 * in WriteDrawingPositionedRun, which writes one run and stretches or squeezes it to the width
 * asked for. The metrics state is passed along, so that measuring is set up once for many
 * elements.
 */
#include "pdf/layout/graphics/drawingtext/DrawingText.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawingRichText.h"
#include "core/fonts/shaping/PdfExternalTextShaper.h"
#include "core/fonts/shaping/PdfUnicodeScalarTextShaper.h"
#include "core/text/OfficeTextElements.h"
#include "core/text/WhiteSpace.h"
#include "core/text/layout/OfficeTextPlacement.h"
#include "core/text/shaping/OfficeTextScriptGeometry.h"
#include "pdf/layout/graphics/DrawingScenes.h"
#include "pdf/layout/graphics/EffectGroups.h"
#include "pdf/layout/graphics/GraphicsStates.h"
#include "pdf/layout/graphics/drawingtext/DrawingLogicalText.h"
#include "pdf/layout/graphics/drawingtext/DrawingPreparedText.h"
#include "pdf/layout/graphics/drawingtext/DrawingRichText.h"
#include "pdf/layout/graphics/drawingtext/DrawingVerticalText.h"
#include "pdf/layout/lines/LineWriting.h"
#include "pdf/layout/lines/RichLineMetrics.h"
#include "pdf/layout/paragraphs/ClippedRichParagraph.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/text/FontMetricsForOptions.h"
#include "pdf/layout/text/PositionedTextMeasure.h"
#include "pdf/model/text/RichParagraphBlock.h"
#include "pdf/writer/fonts/PdfStandardFontMapper.h"
#include "pdf/writer/fonts/PdfTextShapingDiagnostic.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {
namespace {

using core::drawing::OfficeBlendMode;
using core::drawing::OfficeDrawingText;
using core::text::OfficeTextDecorationStyle;
using core::text::OfficeTextDirection;

// Multiplies the font size to get the line height where the element gives none: a 10 point font
// steps 12 points down the page.
constexpr double kLineHeightFactor = 1.2;
constexpr double kScaleTolerance = 1e-6;
// Floor for the size, in points, of a rich run, so that a tiny font or a deep script level cannot
// bring it down to zero.
constexpr double kSmallestRichSize = 0.001;

// Text that is laid out in its frame rather than set at its positions.
bool NeedsFrameLayout(const OfficeDrawingText& text) {
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  // One of these is enough, since the positioned road neither breaks, shrinks, stacks nor pads
  // text and takes its first baseline from the frame's top.
  return s.Wrap || s.ShrinkToFit || s.Stacked || text.HasPadding() ||
         s.VerticalAlignment != core::text::OfficeTextVerticalAlignment::Top;
}

// "\r\n" and "\r" end a line as "\n" does; empty lines are kept.
std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  // The lines are views into the given text, which must outlive them. "a\r\nb\r" gives "a", "b"
  // and "": the pair is stepped over as one break, and what follows the last break is added even
  // when empty, so that empty text still yields one line.
  std::vector<std::u16string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  lines.push_back(text.substr(start));
  return lines;
}

PdfStrikeStyle ToStrikeStyle(OfficeTextDecorationStyle style) {
  // Strike-through has no word-by-word form: it strikes the whole run.
  if (style == OfficeTextDecorationStyle::Words) return PdfStrikeStyle::Single;
  // Carries the number over unchanged, so the two enumerations must give the remaining styles
  // equal values; a style added to one needs the same value in the other.
  return static_cast<PdfStrikeStyle>(style);
}

bool NeedsSyntheticBold(PdfCreateOptions& options, const std::vector<RichSeg>& segments) {
  return std::any_of(segments.begin(), segments.end(), [&](const RichSeg& segment) {
    const RichSegFields& f = segment.Fields();
    return f.NamedFont ? options.NeedsSyntheticBold(*f.NamedFont) : options.NeedsSyntheticBold(f.Font);
  });
}

double Alpha(const std::optional<core::OfficeColor>& color) {
  return color ? color->A() / 255.0 : 1.0;
}

PdfTextRunPtr CreateLineRun(const PdfCreateOptions& options, const OfficeDrawingText& text,
                            std::u16string_view line, double size,
                            const std::optional<core::OfficeColor>& color) {
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  const core::fonts::OfficeFontInfo& font = text.Font();
  PdfTextRun::Parameters parameters;
  parameters.text = std::u16string(line);
  parameters.bold = (font.Style & core::text::OfficeFontStyle::Bold) != 0;
  parameters.italic = (font.Style & core::text::OfficeFontStyle::Italic) != 0;
  parameters.color = color;
  parameters.fontSize = core::OfficeLength::FromPoints(size);
  // The standard face is the regular one even for bold or italic text, which the two flags above
  // express.
  parameters.standardFont = ResolveDrawingTextFont(options, font.FamilyName);
  if (!core::text::IsBlank(font.FamilyName)) parameters.fontFamily = font.FamilyName;
  parameters.underlineStyle = static_cast<PdfUnderlineStyle>(s.UnderlineStyle);
  parameters.underline = s.UnderlineStyle != OfficeTextDecorationStyle::None;
  parameters.strikeStyle = ToStrikeStyle(s.StrikethroughStyle);
  parameters.strike = s.StrikethroughStyle != OfficeTextDecorationStyle::None;
  parameters.decorationColor = s.DecorationColor;
  // The line is written horizontally here, so a top-to-bottom direction is replaced before the run
  // is made; the other directions pass through.
  const OfficeTextDirection direction = s.TextDirection == OfficeTextDirection::TopToBottom
                                            ? OfficeTextDirection::LeftToRight
                                            : s.TextDirection;
  return PdfTextRun::Create(parameters)
      ->WithFeatureSettings(s.FeatureSettings)
      ->WithTextDirection(direction)
      ->WithPaintedGlyphPreservation(text.PreservePaintedGlyphs);
}

// The text as one rich run in the element's frame, its script level one
// step nearer the baseline (the run's own baseline kind adds the last step
// when painted), laid out and painted by the rich text painter.
void DrawDrawingTextAsRichText(LayoutContext& context, const OfficeDrawingText& text, double left, double top,
                               DrawingTextMetricsState& state) {
  // Vertical text that is not set with vertical glyphs stands one
  // character per line.
  const bool stacked =
      text.Settings().Stacked || text.Settings().TextDirection == OfficeTextDirection::TopToBottom;
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  const core::fonts::OfficeFontInfo& font = text.Font();
  // The level must be set by now, as it is read without a check. One step nearer the baseline
  // turns 2 into 1, -1 into 0 and leaves 0 alone; applying the full level here as well as
  // s.Baseline below would count one step twice.
  const std::int32_t level = *s.BaselineLevel;
  const std::int32_t nearer = level > 0 ? level - 1 : level < 0 ? level + 1 : 0;
  const auto geometry = core::text::OfficeTextScriptGeometry::Resolve(font.Size, nearer, 0.18, 0.35);
  const double size = std::max(geometry.fontSize, kSmallestRichSize);
  core::drawing::OfficeDrawingRichTextSettings rich;
  rich.Runs.emplace_back(stacked ? StackTextElements(text.Text()) : text.Text(), size,
                         s.Color.value_or(core::OfficeColor(0, 0, 0)),
                         (font.Style & core::text::OfficeFontStyle::Bold) != 0,
                         (font.Style & core::text::OfficeFontStyle::Italic) != 0,
                         s.UnderlineStyle != OfficeTextDecorationStyle::None, font.FamilyName,
                         s.StrikethroughStyle != OfficeTextDecorationStyle::None, std::nullopt,
                         s.UnderlineStyle, s.StrikethroughStyle, s.Baseline);
  rich.X = s.X;
  rich.Y = s.Y;
  rich.Width = s.Width;
  rich.Height = s.Height;
  rich.Alignment = s.Alignment;
  rich.LineHeight = s.LineHeight;
  rich.VerticalAlignment = s.VerticalAlignment;
  rich.RotationDegrees = s.RotationDegrees;
  rich.RotationCenterX = s.RotationCenterX;
  rich.RotationCenterY = s.RotationCenterY;
  rich.Wrap = s.Wrap || stacked;
  rich.ShrinkToFit = s.ShrinkToFit;
  rich.FlipHorizontal = s.FlipHorizontal;
  rich.FlipVertical = s.FlipVertical;
  rich.Padding = s.Padding;
  const core::drawing::OfficeDrawingRichText element(std::move(rich));
  // Page y grows upwards, so a positive offset lowers the frame's top edge, the same way s.Y
  // lowers a line in the positioned road.
  DrawDrawingRichTextAt(context, element, s.DecorationColor, state, left, top - geometry.offset);
}

// Vertical text painted as stacked lines keeps its text but not its
// vertical glyphs: said once per run of the conversion.
void ReportStackedVerticalText(LayoutContext& context, std::u16string_view text) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
  std::size_t at = 0;
  const char32_t first = text.empty() ? 0 : core::fonts::PdfUnicodeScalarTextShaper::ReadScalar(text, at);
  context.currentOptions->AddTextShapingDiagnostics(
      {PdfTextShapingDiagnostic("PdfDrawingVerticalText", false,
                                "PDF retains the logical text but currently paints this top-to-bottom run as "
                                "searchable stacked text "
                                "rather than native vertical font glyph positioning.",
                                "vertical-text-stacked-fallback", "Vertical", first, 0)},
      text, "", false, false);
}

// Everything after the face is resolved: the vertical span and the two
// painting roads.
void DrawResolvedDrawingTextAt(LayoutContext& context, const OfficeDrawingText& text, double left, double top,
                               DrawingTextMetricsState& state);

}  // namespace

std::u16string StackTextElements(std::u16string_view text) {
  // "ab\r\nc" comes out as "a\nb\nc": a break goes in between a and b, the pair shrinks to the
  // text's own line feed, and c adds none because one already stands before it. Two line feeds in
  // a row both stay, so blank lines survive.
  std::u16string stacked;
  for (std::u16string_view element : core::text::OfficeTextElements::Enumerate(text)) {
    // A carriage return is dropped, also where it clusters with its line feed.
    if (!element.empty() && element.front() == u'\r') element.remove_prefix(1);
    if (element.empty()) continue;
    if (!stacked.empty() && stacked.back() != u'\n' && element != u"\n") stacked.push_back(u'\n');
    stacked.append(element);
  }
  return stacked;
}

PdfStandardFont ResolveDrawingTextFont(const PdfCreateOptions& options, std::u16string_view family) {
  if (core::text::IsBlank(family)) return PdfWriter::ChooseNormal(options.DefaultFont());
  PdfStandardFont mapped = PdfStandardFont::Helvetica;
  if (PdfStandardFontMapper::TryMapFontFamily(family, false, false, mapped))
    return PdfWriter::ChooseNormal(mapped);
  return PdfStandardFont::Helvetica;
}

void DrawDrawingTextAt(LayoutContext& context, const OfficeDrawingText& text, double left, double top,
                       DrawingTextMetricsState& state) {
  // The order counts: empty text is dropped before the glyph transform is looked at, so an empty
  // element with a transform paints nothing rather than throwing.
  if (text.Text().empty()) return;
  if (text.GlyphTransform)
    throw core::NotSupportedError(
        "PDF drawing export does not support affine positioned glyphs; render the drawing to an image or "
        "SVG instead.");
  if (text.PreparedShaping) {
    DrawPreparedDrawingTextAt(context, text, left, top);
    return;
  }
  // The element is painted in the face the options resolve for it; it is
  // only borrowed here.
  const std::shared_ptr<const OfficeDrawingText> resolved = context.currentOptions->ResolveDrawingFont(
      std::shared_ptr<const OfficeDrawingText>(std::shared_ptr<const void>(), &text));
  // `resolved` may still point at the caller's element, which it does not keep alive, so it is
  // used up within this call.
  DrawResolvedDrawingTextAt(context, *resolved, left, top, state);
}

namespace {

void DrawResolvedDrawingTextAt(LayoutContext& context, const OfficeDrawingText& text, double left, double top,
                               DrawingTextMetricsState& state) {
  // Vertical text passes through here twice. The first pass wraps the work in a logical text span
  // and calls itself; the second finds suppressNestedMarkedContent set, skips the span and paints.
  // Without that flag in the nested call the recursion would not end.
  const bool topToBottom = text.Settings().TextDirection == OfficeTextDirection::TopToBottom;
  if (topToBottom) {
    // Whatever paints it, the span reads as the text in its logical order.
    if (!context.suppressNestedMarkedContent) {
      const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
      RenderLogicalText(
          context, text.Text(), left + s.X + s.Width * 0.5, top - s.Y,
          [&] { DrawResolvedDrawingTextAt(context, text, left, top, state); }, 0, 0, &text);
      return;
    }
    // A refusal leaves no glyphs behind, so the same text can still be painted as stacked lines.
    if (TryDrawNativeVerticalText(context, text, left, top)) return;
    ReportStackedVerticalText(context, text.Text());
  }
  if (topToBottom || NeedsFrameLayout(text)) {
    DrawDrawingTextAsRichText(context, text, left, top, state);
    return;
  }
  DrawDrawingPositionedText(context, text, left, top, state);
}

}  // namespace

void DrawDrawingPositionedText(LayoutContext& context, const OfficeDrawingText& text, double left, double top,
                               DrawingTextMetricsState& state) {
  const core::drawing::OfficeDrawingTextSettings& s = text.Settings();
  const core::fonts::OfficeFontInfo& font = text.Font();
  // Only the glyphs take the script scale. The first baseline and the default line step below use
  // the unscaled font size, so that superscripts and subscripts keep the line grid of normal text,
  // apart from their baseline offset.
  const double size = font.Size * *s.BaselineScale;
  // A fully transparent colour stays a colour: its zero opacity keeps the
  // text searchable but invisible, where no colour would paint it in the
  // writer's default text colour.
  const std::optional<core::OfficeColor> color = s.Color.value_or(core::OfficeColor(0, 0, 0));
  const auto paint = [&] {
    if (!context.currentPage) StartPage(context, context.pageOptions);
    PdfCreateOptions& options = *context.currentOptions;
    const std::vector<std::u16string_view> lines = SplitLines(text.Text());
    // With top 700, s.Y 10, font size 12 and no offset the first baseline is 678; without a line
    // height of its own the next is 14.4 lower, at 663.6.
    double baseline = top - s.Y - font.Size - *s.BaselineOffset;
    DrawingPositionedLine placement;
    placement.BoxLeft = left + s.X;
    placement.BoxBottom = top - s.Y - s.Height;
    placement.BoxWidth = s.Width;
    placement.BoxHeight = s.Height;
    placement.ClipToBox = text.ClipToFrame;
    for (const std::u16string_view line : lines) {
      // The given advance width spans the whole text, so it serves only when there is a single
      // line; several lines are measured one by one at the scaled size.
      const double width = lines.size() == 1 && s.TextAdvanceWidth
                               ? *s.TextAdvanceWidth
                               : state.Metrics().Measure()(line, size, font.FamilyName, font.Style);
      placement.TargetWidth = width;
      placement.Baseline = baseline;
      placement.LineLeft =
          core::text::OfficeTextPlacement::ResolveLineLeft(s.Alignment, left + s.X, s.Width, width);
      WriteDrawingPositionedRun(context, CreateLineRun(options, text, line, size, color), nullptr,
                                s.DecorationColor, color, placement);
      baseline -= s.LineHeight ? *s.LineHeight : font.Size * kLineHeightFactor;
    }
  };
  if (!text.HasFrameTransform()) {
    paint();
    return;
  }
  RenderEffectGroup(
      context, OfficeBlendMode::Normal, false, paint, 1,
      ToTopLeftPageTransform(context, left, top, text.CreateFrameTransform().CreateDestinationTransform()));
}

void WriteDrawingPositionedRun(LayoutContext& context, const PdfTextRunPtr& run,
                               const core::text::OfficePreparedTextShaping::Prepared& prepared,
                               const std::optional<core::OfficeColor>& decorationColor,
                               const std::optional<core::OfficeColor>& textColor,
                               const DrawingPositionedLine& line) {
  // The caller must have started a page, since it is read below without a check. A run without a
  // size takes the options' default one.
  PdfCreateOptions& options = *context.currentOptions;
  const double size = run->FontSize() ? run->FontSize()->ToPoints() : options.DefaultFontSize().ToPoints();
  std::vector<RichLine> lines(1);
  std::vector<RichSeg>& segments = lines.front().Segments;
  segments = CreatePositionedTextSegments(run, options);
  // Glyph numbers and advances hold just for the text and font they were shaped with, so a second
  // segment, another family or a different text is turned down instead of being painted wrongly.
  if (prepared) {
    if (run->FontFamily().value_or(u"") != prepared->FamilyName() || segments.size() != 1 ||
        segments.front().Text() != std::u16string_view(prepared->Text()))
      throw core::InvalidOperationError(
          "Prepared drawing text must retain its exact single-font source slice.");
    const PdfCreateOptions::TrueTypeProgramPtr program =
        ResolvePreparedDrawingFont(segments.front(), options);
    if (!program)
      throw core::InvalidOperationError("Prepared drawing text requires its embedded TrueType font.");
    segments.front() = segments.front().WithPreparedGlyphs(
        std::make_shared<const core::fonts::PdfTextShowCommand>(
            core::fonts::PdfExternalTextShaper::BuildPreparedTextCommand(*prepared, *program, size)),
        prepared->Measure(size));
  }
  if (segments.empty()) return;
  // The paragraph writer sets a line one ascent of its base face below the
  // line's top: the line's top is put that far above the given baseline.
  lines.front().BaselineOffset =
      GetAscenderForOptions(PdfWriter::ChooseNormal(options.DefaultFont()), &options, size);
  const double measured = MeasureRichLineWidth(segments);
  // A target of 90 for a line measured at 100 gives 0.9. Where either width is zero, as for a line
  // without advance, the scale stays 1, which also keeps the divisions for the clip box defined.
  const double scale = line.TargetWidth > 0 && measured > 0 ? line.TargetWidth / measured : 1;
  const double alpha = Alpha(textColor);
  const bool translucentBold = alpha < 1 && NeedsSyntheticBold(options, segments);
  // A translucent bold run gets no fill state because its group applies the opacity; with both, it
  // would count twice.
  const std::optional<std::string> fillState =
      translucentBold ? std::nullopt : EnsureGraphicsState(context, OfficeBlendMode::Normal, alpha, 1);
  // Decorations carry their opacity in the last argument where the text has it in the one before,
  // so they can differ in opacity from the letters.
  const std::optional<std::string> decorationState =
      run->Underline() || run->Strike()
          ? EnsureGraphicsState(context, OfficeBlendMode::Normal, 1,
                                Alpha(decorationColor ? decorationColor : textColor))
          : std::nullopt;

  const PdfRunList runs{run};
  const std::vector<double> heights{size * kLineHeightFactor};
  // The request holds pointers to locals of this function and of this lambda, so the paragraph has
  // to be written before they go out of scope.
  const auto write = [&] {
    const RichParagraphBlock paragraph(&runs, PdfAlign::Left, std::nullopt, nullptr);
    RichParagraphPaintRequest request;
    request.Content = &context.content;
    request.Block = &paragraph;
    request.Lines = &lines;
    request.Heights = &heights;
    request.Options = &options;
    request.FirstBaseline = line.Baseline;
    request.FontSize = size;
    request.DefaultLineHeight = size * kLineHeightFactor;
    request.Annotations = &context.currentPage->Annotations;
    request.Page = &*context.currentPage;
    request.X = line.LineLeft;
    request.Width = measured;
    request.InsideMarkedContent = context.suppressNestedMarkedContent;
    request.TextGraphicsState = fillState;
    request.DecorationGraphicsState = decorationState;
    std::optional<RichParagraphClip> clip;
    // The clip goes through the same scaling as the text, so it is divided by it first: with the
    // line at 100, a scale of 0.5 and a box from 90, 200 wide, the clip starts at 80 and is 400
    // wide, and lands on 90 and 200 again.
    if (line.ClipToBox) {
      // The box seen from inside the horizontal scaling about the line's left edge.
      clip = RichParagraphClip{(line.BoxLeft - line.LineLeft) / scale + line.LineLeft, line.BoxBottom,
                               line.BoxWidth / scale, line.BoxHeight};
    }
    WriteClippedRichParagraph(request, clip);
  };
  const auto scaled = [&] {
    if (std::abs(scale - 1) <= kScaleTolerance) {
      write();
      return;
    }
    // The shift keeps the left edge where it is: x = LineLeft maps to scale * LineLeft + (1 -
    // scale) * LineLeft. Heights are left alone.
    RenderOpaqueEffectGroupInline(context, write,
                                  core::OfficeTransform(scale, 0, 0, 1, (1 - scale) * line.LineLeft, 0));
  };
  // The opacity group goes outside the scaling and takes the finished line, letters and
  // emboldening strokes together, as one.
  if (translucentBold) {
    RenderEffectGroup(context, OfficeBlendMode::Normal, false, scaled, alpha,
                      core::OfficeTransform::Identity());
  } else {
    scaled();
  }
  MarkRichFonts(context, runs);
  context.SetPageDirty(true);
}

}  // namespace marlune::pdf
