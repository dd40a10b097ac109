/*
 * Sends a heading paragraph to the flow with its normalized text and a style made for its level. A
 * positive first-line indent is imitated by wrapping the caller's build function, so that an empty
 * box goes in ahead of the runs.
 */
#include "convert/NativeHeadingRendering.h"

#include <memory>
#include <string>

#include "convert/NativeDirectText.h"
#include "convert/NativeHeadingStyle.h"
#include "convert/NativeUnits.h"
#include "core/text/WhiteSpace.h"
#include "pdf/model/PdfInlineElement.h"
#include "pdf/model/PdfParagraph.h"
#include "pdf/model/PdfTextRun.h"

namespace marlune::convert {

namespace {

// Below this a first-line indent draws no spacer (points).
constexpr double kFirstLineIndentThreshold = 0.001;
constexpr double kSpacerHeight = 0.01;

// A heading has no first-line indent of its own: an empty box of the
// indent's width opens its first line.
void AddFirstLineSpacer(pdf::PdfParagraph& target, double width) {
  pdf::PdfInlineBox::Settings settings;
  // The border is set to zero so that the box takes up width without being seen.
  settings.BorderWidth = core::OfficeLength(0);
  auto box = std::make_shared<const pdf::PdfInlineBox>(ConvertNativePointsToLength(width),
                                                       ConvertNativePointsToLength(kSpacerHeight),
                                                       core::OfficeLength(0), settings);
  target.AddRun(std::make_shared<pdf::PdfTextRun>(box, nullptr));
}

}  // namespace

void RenderNativeHeading(INativePdfFlow& flow, int level, std::u16string_view headingText,
                         const INativePdfFlow::ParagraphBuild& build, pdf::PdfAlign alignment,
                         const std::optional<core::OfficeColor>& color, const word::WordParagraph& paragraph,
                         const pdf::PdfParagraphStyle& renderStyle, const NativeDocumentDefaults& defaults,
                         const NativeFontMap* fontMap, const NativeParagraphFontMetrics& metrics) {
  const std::u16string text = NormalizeNativeDirectText(headingText);
  // A heading with no visible text adds nothing to the flow, not even its spacing.
  if (core::text::IsBlank(text)) return;
  auto style = CreateNativeWordHeadingStyle(level, paragraph, renderStyle, defaults, fontMap, metrics);

  const double firstLine = renderStyle.FirstLineIndent().ToPoints();
  // Hanging indents are negative and take this path too, with the caller's build function passed
  // on unchanged.
  if (firstLine <= kFirstLineIndentThreshold) {
    flow.Heading(level, text, build, alignment, color, style);
    return;
  }
  flow.Heading(
      level, text,
      [&](pdf::PdfParagraph& target) {
        // The spacer has to be added before the caller's runs, or it would not stand at the start
        // of the first line. The lambda holds references to locals and parameters, so it must run
        // before this function returns.
        AddFirstLineSpacer(target, firstLine);
        build(target);
      },
      alignment, color, style);
}

}  // namespace marlune::convert
