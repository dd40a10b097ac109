/*
 * Appends the PDF operators for one inline box to a content stream, nesting the saved graphics
 * state inside the optional /Figure span so that both close in reverse order.
 */
#include "pdf/layout/InlineElementPainting.h"

#include "core/Errors.h"
#include "core/text/WhiteSpace.h"
#include "pdf/writer/ContentStreamBuilder.h"
#include "pdf/writer/PdfSyntaxEscaper.h"

namespace marlune::pdf {

void AppendInlineElement(std::string& content, const PdfInlineElement& element, double x, double baselineY,
                         bool insideMarkedContent) {
  const auto* box = dynamic_cast<const PdfInlineBox*>(&element);
  if (!box) throw core::InvalidCastError("Only inline boxes can be painted in a paragraph line.");
  const double width = box->Width().ToPoints();
  const double height = box->Height().ToPoints();
  // The offset is added to the baseline: a baseline of 700 with an offset of -2 puts the bottom
  // edge at 698.
  const double bottom = baselineY + box->BaselineOffset().ToPoints();
  const bool figure = !insideMarkedContent && box->AltText() && !core::text::IsBlank(*box->AltText());
  if (figure) {
    content.append("/Figure << /Alt ");
    content.append(PdfSyntaxEscaper::TextString(*box->AltText()));
    content.append(" >> BDC\n");
  }
  // Saving the state keeps the box's colours and line width from leaking into what follows.
  ContentStreamBuilder builder(content);
  builder.SaveState();
  // A source rule takes precedence over the fill, even when zero width leaves its bands unpainted;
  // the border below applies to both kinds.
  if (const auto& rule = box->SourceRule()) {
    if (width > 0) {
      for (const PdfInlineRule::InkBand& band : rule->Bands())
        builder.FillColor(band.Color)
            .Rectangle(x, baselineY + band.BaselineOffset, width, band.Thickness)
            .FillPath();
    }
  } else if (box->Fill()) {
    builder.FillColor(*box->Fill()).Rectangle(x, bottom, width, height).FillPath();
  }
  const double borderWidth = box->BorderWidth().ToPoints();
  if (box->BorderColor() && borderWidth > 0)
    builder.StrokeColor(*box->BorderColor())
        .LineWidth(borderWidth)
        .Rectangle(x, bottom, width, height)
        .StrokePath();
  builder.RestoreState();
  // Must use the same condition as the opening BDC, or the marked content is left unbalanced.
  if (figure) content.append("EMC\n");
}

}  // namespace marlune::pdf
