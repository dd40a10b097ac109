/*
 * Turns the arguments of each call into one block, appends it to the document and returns the
 * builder so that calls can be chained. Lengths reach the field, shape and drawing blocks in
 * points. AddBlock comes last in each method, so an argument refused while the block is being made
 * leaves the document without it.
 */
#include "pdf/model/PdfContentBuilder.h"

#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"
#include "pdf/model/canvas/PdfDrawingValidation.h"
#include "pdf/model/canvas/ShapeBlock.h"
#include "pdf/model/forms/FormFieldBlocks.h"

namespace marlune::pdf {

PdfContentBuilder& PdfContentBuilder::HR(const PdfHorizontalRuleStylePtr& style,
                                         std::optional<core::OfficeLength> thickness,
                                         std::optional<core::OfficeColor> color,
                                         std::optional<core::OfficeLength> spacingBefore,
                                         std::optional<core::OfficeLength> spacingAfter) {
  // The separate arguments and the style are merged into one rule style first, and the block sees
  // only the result. The lengths are passed on as they are, without the conversion to points the
  // other methods need.
  const PdfHorizontalRuleStylePtr rule =
      PdfDocument::CreateHorizontalRuleStyle(style, thickness, color, spacingBefore, spacingAfter);
  document_->AddBlock(std::make_shared<HorizontalRuleBlock>(rule));
  return *this;
}

namespace {

// Keeps a missing length missing, so that the style code it is passed to can tell "not given" from
// a spacing of zero.
std::optional<double> Points(const std::optional<core::OfficeLength>& length) {
  if (!length) return std::nullopt;
  return length->ToPoints();
}

// The fallback is in points and replaces only a missing length: with a fallback of 6, an explicit
// zero stays 0.
double PointsOr(const std::optional<core::OfficeLength>& length, double fallback) {
  return length ? length->ToPoints() : fallback;
}

}  // namespace

PdfContentBuilder& PdfContentBuilder::CheckBox(const std::u16string& name, bool checked,
                                               std::optional<core::OfficeLength> size, PdfAlign align,
                                               std::optional<core::OfficeLength> spacingBefore,
                                               std::optional<core::OfficeLength> spacingAfter,
                                               const std::u16string& checkedValueName,
                                               const std::shared_ptr<const PdfFormFieldStyle>& style) {
  // Without lengths the box is 14 points in size, with no space before it and 6 points after it.
  document_->AddBlock(std::make_shared<CheckBoxBlock>(name, checked, PointsOr(size, 14), align,
                                                      PointsOr(spacingBefore, 0), PointsOr(spacingAfter, 6),
                                                      checkedValueName, style));
  return *this;
}

PdfContentBuilder& PdfContentBuilder::ChoiceField(
    const std::u16string& name, std::vector<std::u16string> options,
    const std::optional<std::u16string>& selectedValue, std::optional<core::OfficeLength> width,
    std::optional<core::OfficeLength> height, PdfAlign align, std::optional<core::OfficeLength> fontSize,
    std::optional<core::OfficeLength> spacingBefore, std::optional<core::OfficeLength> spacingAfter,
    bool isComboBox, const std::shared_ptr<const PdfFormFieldStyle>& style) {
  // The block takes a list of selected values, while this method offers at most one: the list has
  // one entry when a value is given and is empty otherwise. The value is not compared with the
  // options here.
  std::vector<std::u16string> selected;
  if (selectedValue) selected.push_back(*selectedValue);
  // Missing lengths give a field 180 points wide and 22 high with 10 point text, no space before
  // it and 6 points after it. The options were taken by value, so they are moved into the block.
  document_->AddBlock(std::make_shared<ChoiceFieldBlock>(
      name, std::move(options), selected, PointsOr(width, 180), PointsOr(height, 22), align,
      PointsOr(fontSize, 10), PointsOr(spacingBefore, 0), PointsOr(spacingAfter, 6), isComboBox, false,
      style));
  return *this;
}

PdfContentBuilder& PdfContentBuilder::Shape(const core::drawing::OfficeShape& shape,
                                            std::optional<PdfAlign> align,
                                            std::optional<core::OfficeLength> spacingBefore,
                                            std::optional<core::OfficeLength> spacingAfter,
                                            const PdfDrawingStylePtr& style,
                                            std::optional<std::u16string> linkUri,
                                            std::optional<std::u16string> linkContents) {
  // Must run before linkUri is moved into the block below, or the check would see a moved-from
  // link.
  PdfDrawingValidation::ValidateShapeDescriptor(shape, linkUri);
  // Spacings and alignment go in as optionals, so the ones left out can be told from those set.
  // The text "Shape" is passed to both style calls.
  const PdfDrawingStylePtr resolved = PdfDrawingValidation::CreateDrawingStyle(
      style, "Shape", align, Points(spacingBefore), Points(spacingAfter));
  // The resolved style may be null; then there is nothing to check, and the block is given the
  // null style.
  if (resolved) PdfDrawingValidation::ValidateDrawingStyle(resolved.get(), "Shape");
  document_->AddBlock(
      std::make_shared<ShapeBlock>(shape, resolved, std::move(linkUri), std::move(linkContents)));
  return *this;
}

PdfContentBuilder& PdfContentBuilder::Drawing(const core::drawing::OfficeDrawing& drawing,
                                              std::optional<PdfAlign> align,
                                              std::optional<core::OfficeLength> spacingBefore,
                                              std::optional<core::OfficeLength> spacingAfter,
                                              const PdfDrawingStylePtr& style,
                                              std::optional<std::u16string> linkUri,
                                              std::optional<std::u16string> linkContents) {
  // Unlike Shape, this does no checks or style merging of its own: the style, the alignment and
  // the spacings go to CreateDrawingBlock separately, and the block it returns is added as it is.
  // The links are moved, so they must not be read after this call.
  document_->AddBlock(PdfDrawingValidation::CreateDrawingBlock(drawing, style, align, Points(spacingBefore),
                                                               Points(spacingAfter), std::move(linkUri),
                                                               std::move(linkContents), false));
  return *this;
}

}  // namespace marlune::pdf
