#include "convert/columns/NativePdfColumnFlow.h"

#include <memory>

#include "convert/NativeUnits.h"
#include "pdf/model/PdfBlocks.h"
#include "pdf/model/PdfContentBuilder.h"
#include "pdf/model/PdfDocument.h"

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

}  // namespace marlune::convert
