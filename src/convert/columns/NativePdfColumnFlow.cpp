/*
 * Writes the blocks of a nested story and converts their lengths from points to whole EMU on the
 * way. Spacers and images go through the wrapped document flow, while choice fields, check boxes,
 * shapes, drawings and column breaks go to the content builder or its document. The two small
 * helpers match these routes: one gives points back for calls that take doubles, the other gives
 * the optional lengths the builder takes.
 */
#include "convert/columns/NativePdfColumnFlow.h"

#include <memory>
#include <utility>

#include "convert/NativeUnits.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::convert {

// The builder's document is taken once here for document_, while ColumnBreak asks the builder for
// it again; both routes agree only as long as the builder keeps the same document.
NativePdfColumnFlow::NativePdfColumnFlow(pdf::PdfContentBuilder& content, const pdf::PdfPageSize& pageSize)
    : content_(&content), document_(content.Document(), pageSize) {}

void NativePdfColumnFlow::ColumnBreak() {
  // Goes past document_, so the break does not depend on how the document flow treats column
  // breaks.
  content_->Document().AddBlock(std::make_shared<pdf::ColumnBreakBlock>());
}

namespace {

// Converts to EMU and back to points. At 12700 EMU to a point, 10.00003 points are 127000.381 EMU
// and come back as 10.
double WholeEmu(double points) {
  return ConvertNativePointsToLength(points).ToPoints();
}

// An absent length stays absent instead of becoming 0, so the builder can tell an unset spacing
// from an explicit zero.
std::optional<core::OfficeLength> Length(std::optional<double> points) {
  if (!points) return std::nullopt;
  return ConvertNativePointsToLength(*points);
}

}  // namespace

// Passes on whatever height it gets, zero included; the two paragraph spacings below filter first.
void NativePdfColumnFlow::Spacer(double height) {
  document_.Spacer(WholeEmu(height));
}

// The comparison is also false for NaN, so such a height never reaches the conversion.
void NativePdfColumnFlow::ParagraphSpacingBefore(double height) {
  if (height > 0) Spacer(height);
}

void NativePdfColumnFlow::ParagraphSpacingAfter(double height) {
  if (height > 0) Spacer(height);
}

void NativePdfColumnFlow::Image(const pdf::PreparedImage& image, double width, double height,
                                std::optional<pdf::PdfAlign> alignment, const pdf::PdfImageStylePtr& style) {
  // The two sides are converted separately, so neither is derived from the other through the
  // aspect ratio.
  document_.Image(image, WholeEmu(width), WholeEmu(height), alignment, style);
}

void NativePdfColumnFlow::ChoiceField(const std::u16string& name, const std::vector<std::u16string>& options,
                                      const std::optional<std::u16string>& value, double width, double height,
                                      pdf::PdfAlign alignment, double fontSize, double spacingBefore,
                                      double spacingAfter, bool isComboBox,
                                      const pdf::PdfFormFieldStylePtr& style) {
  // These arguments are plain doubles, so each converted length holds a value and a spacing of 0
  // reaches the builder as an explicit 0.
  content_->ChoiceField(name, options, value, Length(width), Length(height), alignment, Length(fontSize),
                        Length(spacingBefore), Length(spacingAfter), isComboBox, style);
}

void NativePdfColumnFlow::CheckBox(const std::u16string& name, bool checked, double size,
                                   pdf::PdfAlign alignment, double spacingBefore, double spacingAfter,
                                   const std::u16string& checkedValueName,
                                   const pdf::PdfFormFieldStylePtr& style) {
  content_->CheckBox(name, checked, Length(size), alignment, Length(spacingBefore), Length(spacingAfter),
                     checkedValueName, style);
}

void NativePdfColumnFlow::Shape(const core::drawing::OfficeShape& shape,
                                std::optional<pdf::PdfAlign> alignment, std::optional<double> spacingBefore,
                                std::optional<double> spacingAfter, const pdf::PdfDrawingStylePtr& style,
                                std::optional<std::u16string> linkUri,
                                std::optional<std::u16string> linkContents) {
  content_->Shape(shape, alignment, Length(spacingBefore), Length(spacingAfter), style, std::move(linkUri),
                  std::move(linkContents));
}

void NativePdfColumnFlow::Drawing(const core::drawing::OfficeDrawing& drawing,
                                  std::optional<pdf::PdfAlign> alignment, std::optional<double> spacingBefore,
                                  std::optional<double> spacingAfter, const pdf::PdfDrawingStylePtr& style,
                                  std::optional<std::u16string> linkUri,
                                  std::optional<std::u16string> linkContents) {
  content_->Drawing(drawing, alignment, Length(spacingBefore), Length(spacingAfter), style,
                    std::move(linkUri), std::move(linkContents));
}

}  // namespace marlune::convert
