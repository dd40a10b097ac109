/*
 * Adds a text field block to the document flow, turning the optional lengths into points and
 * filling in a default for each one left out.
 */
#include "pdf/model/PdfDocument.h"
#include "pdf/model/forms/FormFieldBlocks.h"

namespace marlune::pdf {

namespace {

// A length given as zero stays zero; only an absent one takes the fallback.
double PointsOr(const std::optional<core::OfficeLength>& length, double points) {
  return length ? length->ToPoints() : points;
}

}  // namespace

PdfDocument& PdfDocument::TextField(const std::u16string& name, const std::u16string& value,
                                    PdfAlign alignment, const TextFieldLengths& lengths,
                                    const std::shared_ptr<const PdfFormFieldStyle>& style) {
  return AddBlock(std::make_shared<TextFieldBlock>(
      name, PointsOr(lengths.Width, 180), PointsOr(lengths.Height, 22), value, alignment,
      PointsOr(lengths.FontSize, 10), PointsOr(lengths.SpacingBefore, 0), PointsOr(lengths.SpacingAfter, 6),
      style));
}

}  // namespace marlune::pdf
