#include "convert/columns/NativePdfColumnFlow.h"

#include <memory>
#include <utility>

#include "convert/NativeUnits.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/blocks/PdfBlocks.h"

namespace marlune::convert {

NativePdfColumnFlow::NativePdfColumnFlow(pdf::PdfContentBuilder& content, const pdf::PdfPageSize& pageSize)
    : content_(&content), document_(content.Document(), pageSize) {}

void NativePdfColumnFlow::ColumnBreak() {
  content_->Document().AddBlock(std::make_shared<pdf::ColumnBreakBlock>());
}

void NativePdfColumnFlow::Spacer(double height) {
  document_.Spacer(ConvertNativePointsToLength(height).ToPoints());
}

void NativePdfColumnFlow::ParagraphSpacingBefore(double height) {
  if (height > 0) Spacer(height);
}

void NativePdfColumnFlow::ParagraphSpacingAfter(double height) {
  if (height > 0) Spacer(height);
}

namespace {

std::optional<core::OfficeLength> Length(std::optional<double> points) {
  if (!points) return std::nullopt;
  return ConvertNativePointsToLength(*points);
}

}  // namespace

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
