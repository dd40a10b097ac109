#include "pdf/layout/graphics/DrawingMarkedContent.h"

#include "core/text/WhiteSpace.h"
#include "pdf/layout/LayoutPageLifecycle.h"
#include "pdf/writer/PdfSyntaxEscaper.h"

namespace marlune::pdf {

bool AppendDrawingMarkedContentBegin(LayoutContext& context, const PdfDrawingStyle& style) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
  if (context.suppressNestedMarkedContent || style.IsArtifact()) return false;
  const auto& text = style.AlternativeText();
  if (!text || core::text::IsBlank(*text)) return false;
  context.content.append("/Figure << /Alt ")
      .append(PdfSyntaxEscaper::TextString(*text, context.cancellation))
      .append(" >> BDC\n");
  return true;
}

DrawingMarkedContentScope::DrawingMarkedContentScope(LayoutContext& context, const PdfDrawingStyle& style)
    : context_(context), opened_(AppendDrawingMarkedContentBegin(context, style)) {}

DrawingMarkedContentScope::~DrawingMarkedContentScope() {
  if (opened_) context_.content.append("EMC\n");
}

}  // namespace marlune::pdf
