/*
 * Turns one heading paragraph into a heading call on the PDF flow. The text is normalized and a
 * fresh heading style made first; a positive first-line indent then wraps the run builder so that
 * a spacer precedes the runs. An unshaded heading goes straight to the flow, while a shaded one is
 * placed in a panel that takes over the style's indents and spacing.
 */
#include "convert/headings/NativeHeadingRendering.h"

#include <memory>
#include <string>

#include "convert/NativeColor.h"
#include "convert/NativeUnits.h"
#include "convert/fonts/NativeTextRunFont.h"
#include "convert/headings/NativeHeadingStyle.h"
#include "convert/panels/NativeParagraphPanels.h"
#include "convert/paragraphs/NativePaintedPanel.h"
#include "convert/runs/NativeDirectText.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/text/PdfInlineElement.h"
#include "pdf/model/text/PdfParagraph.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::convert {

namespace {

// Below this a first-line indent draws no spacer (points).
constexpr double kFirstLineIndentThreshold = 0.001;
// Almost flat, so that the spacer takes up width without making the first line taller.
constexpr double kSpacerHeight = 0.01;

// A heading has no first-line indent of its own: an empty box of the
// indent's width opens its first line.
void AddFirstLineSpacer(pdf::PdfParagraph& target, double width) {
  pdf::PdfInlineBox::Settings settings;
  settings.BorderWidth = core::OfficeLength(0);
  auto box = std::make_shared<const pdf::PdfInlineBox>(ConvertNativePointsToLength(width),
                                                       ConvertNativePointsToLength(kSpacerHeight),
                                                       core::OfficeLength(0), settings);
  target.AddRun(std::make_shared<pdf::PdfTextRun>(box, nullptr));
}

// The panel a shaded heading is drawn in: its fill, the heading style's
// indents and spacing (which the style then gives up), no paddings.
pdf::PdfPanelStylePtr CreateHeadingPanel(int level, const core::OfficeColor& fill,
                                         pdf::PdfHeadingStyle& style) {
  // The style's values have to be read before they are cleared at the end. Were they left in both
  // places, a left indent of 36 pt would be applied twice, once by the panel and once by the
  // heading inside it. The style is changed in place, so it must not be shared with another
  // heading.
  auto panel = std::make_shared<pdf::PdfPanelStyle>();
  panel->Background = fill;
  panel->SetBorderWidth(core::OfficeLength());
  panel->SetPaddingX(core::OfficeLength());
  panel->SetPaddingY(core::OfficeLength());
  panel->SetTopPaddingOverride(0);
  panel->SetBottomPaddingOverride(0);
  panel->SetLeftIndent(ConvertNativePointsToLength(style.LeftIndent()));
  panel->SetRightIndent(ConvertNativePointsToLength(style.RightIndent()));
  panel->SetSpacingBefore(style.SpacingBefore());
  panel->ForceSpacingBefore = style.KeepSpacingBeforeAtTop();
  // The spacing after depends on the leading, which in turn depends on the font size for this
  // level, so it is worked out while the style still has its own spacing.
  panel->SetSpacingAfter(
      ConvertNativePointsToLength(style.GetSpacingAfter(style.GetLeading(style.GetFontSize(level)))));
  panel->KeepWithNext = style.KeepWithNext();
  style.SetSpacingBefore(core::OfficeLength());
  style.SetSpacingAfter(core::OfficeLength());
  style.SetLeftIndent(0);
  style.SetRightIndent(0);
  return panel;
}

void EmitHeading(INativePdfFlow& flow, int level, const std::u16string& text,
                 const INativePdfFlow::ParagraphBuild& build, pdf::PdfAlign alignment,
                 const std::optional<core::OfficeColor>& color, const word::WordParagraph& paragraph,
                 const std::shared_ptr<pdf::PdfHeadingStyle>& style) {
  // A paragraph without a shading fill that parses as a colour takes the plain path, with its
  // style untouched.
  const std::optional<core::OfficeColor> fill =
      ParseNativeColor(GetNativeEffectiveParagraphShadingFill(paragraph));
  if (!fill) {
    flow.Heading(level, text, build, alignment, color, style);
    return;
  }
  const pdf::PdfPanelStylePtr panel = CreateHeadingPanel(level, *fill, *style);
  std::optional<core::OfficeColor> textColor = color;
  // Only a paragraph without a default colour of its own gets the automatic one. It is resolved
  // inside the painted scope so that the fill counts as its background; if none results, the
  // passed colour stays.
  if (!ResolveNativeParagraphDefaultColor(paragraph)) {
    const NativePaintedPanelScope painted = EnterNativePaintedPanel(paragraph, fill);
    if (const auto automatic = ResolveNativeAutomaticTextColor(paragraph)) textColor = automatic;
  }
  // The callbacks capture locals by reference, so they have to run before this call returns.
  flow.Panel(
      [&](pdf::PdfContentBuilder& content) {
        content.Document().Heading(
            level, text,
            [&](pdf::PdfParagraph& target) {
              // The scope entered for the text colour has ended by now, so the fill is entered
              // again for the runs. It needs a named variable: an unnamed temporary would be gone
              // before build runs.
              const NativePaintedPanelScope painted = EnterNativePaintedPanel(paragraph, fill);
              build(target);
            },
            alignment, textColor, style);
      },
      panel);
}

}  // namespace

void RenderNativeHeading(INativePdfFlow& flow, int level, std::u16string_view headingText,
                         const INativePdfFlow::ParagraphBuild& build, pdf::PdfAlign alignment,
                         const std::optional<core::OfficeColor>& color, const word::WordParagraph& paragraph,
                         const pdf::PdfParagraphStyle& renderStyle, const NativeDocumentDefaults& defaults,
                         const NativeFontMap* fontMap, const NativeParagraphFontMetrics& metrics) {
  const std::u16string text = NormalizeNativeDirectText(headingText);
  // Leaves before the style is made, so build is not called for a blank heading.
  if (core::text::IsBlank(text)) return;
  auto style = CreateNativeWordHeadingStyle(level, paragraph, renderStyle, defaults, fontMap, metrics);

  // A hanging indent is negative and takes the branch without a spacer, as the heading style
  // already has it in its left indent: 36 pt gives a 36 pt box, -18 pt gives none.
  const double firstLine = renderStyle.FirstLineIndent().ToPoints();
  if (firstLine <= kFirstLineIndentThreshold) {
    EmitHeading(flow, level, text, build, alignment, color, paragraph, style);
    return;
  }
  EmitHeading(
      flow, level, text,
      [&](pdf::PdfParagraph& target) {
        AddFirstLineSpacer(target, firstLine);
        build(target);
      },
      alignment, color, paragraph, style);
}

}  // namespace marlune::convert
