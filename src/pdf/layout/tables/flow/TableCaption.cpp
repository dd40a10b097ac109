/*
 * Wraps a table's caption once at the table width and keeps the lines with their height, so the
 * flow reserves room for and paints the same result.
 */
#include "pdf/layout/tables/flow/TableCaption.h"

#include "core/text/WhiteSpace.h"
#include "pdf/layout/tables/cells/TableCellTextMeasure.h"
#include "pdf/writer/fonts/PdfWriteFonts.h"

namespace marlune::pdf {

// Tests the lines rather than Height, so a table without a caption does not take the style's
// caption spacing either.
double TableCaption::Block(const PdfTableStyle& style) const {
  return Wrapped.Lines.empty() ? 0 : Height + style.CaptionSpacingAfter().ToPoints();
}

TableCaption WrapTableCaption(LayoutContext& context, const PdfTableStyle& style, double bodyFontSize,
                              double tableWidth) {
  TableCaption caption;
  if (!style.Caption || core::text::IsBlank(*style.Caption)) return caption;
  // Must be set before LineHeight() is read below, which derives from it: 10 points give lines of
  // 12.5, an unset size 0.
  caption.FontSize = style.CaptionFontSize() ? style.CaptionFontSize()->ToPoints() : bodyFontSize;
  PdfTextRunFormatting formatting;
  formatting.color = style.CaptionTextColor;
  formatting.fontSize =
      core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), caption.FontSize);
  caption.Runs = {PdfTextRun::Normal(*style.Caption, formatting)};
  RichRunWrapInput input;
  input.Runs = caption.Runs;
  input.MaxWidth = tableWidth;
  input.FontSize = caption.FontSize;
  input.Font = PdfWriter::ChooseNormal(context.currentOptions->DefaultFont());
  input.LineHeight = caption.LineHeight();
  input.DefaultTabWidth = 36;
  input.Options = context.currentOptions.get();
  input.Cancellation = context.cancellation;
  caption.Wrapped = WrapRichRunsCore(input);
  // Counts all wrapped lines but not the space after, which Block adds.
  caption.Height = MeasureRichLinesHeight(
      caption.Wrapped.Heights, static_cast<int>(caption.Wrapped.Heights.size()), caption.LineHeight());
  return caption;
}

}  // namespace marlune::pdf
