#include "pdf/layout/graphics/DrawingMarkedContent.h"

#include "core/drawing/OfficeDrawingGroup.h"
#include "core/drawing/OfficeDrawingImage.h"
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {

namespace {

bool HasText(const std::optional<std::u16string>& text) {
  return text && !core::text::IsBlank(*text);
}

bool ElementsOwnAccessibility(const core::drawing::OfficeDrawing& drawing) {
  using core::drawing::OfficeDrawingElementKind;
  if (drawing.Elements().empty()) return false;
  for (const auto& element : drawing.Elements()) {
    switch (element->Kind()) {
      case OfficeDrawingElementKind::Image:
        if (!HasText(static_cast<const core::drawing::OfficeDrawingImage&>(*element).AltText())) return false;
        break;
      case OfficeDrawingElementKind::Group:
        if (!ElementsOwnAccessibility(
                static_cast<const core::drawing::OfficeDrawingGroup&>(*element).Drawing()))
          return false;
        break;
      case OfficeDrawingElementKind::EffectGroup:
        if (!ElementsOwnAccessibility(
                static_cast<const core::drawing::OfficeDrawingEffectGroup&>(*element).Drawing()))
          return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

bool AppendDrawingMarkedContentBegin(LayoutContext& context, const PdfDrawingStyle& style, bool recordEntry) {
  if (!context.currentPage) StartPage(context, context.pageOptions);
  if (context.suppressNestedMarkedContent) return false;
  const auto& text = style.AlternativeText();
  if (recordEntry)
    context.currentPage->DrawingAccessibility.push_back(
        {.HasAlternativeText = HasText(text), .IsArtifact = style.IsArtifact()});
  if (style.IsArtifact() || !HasText(text)) return false;
  context.content.append("/Figure << /Alt ")
      .append(PdfSyntaxEscaper::TextString(*text, context.cancellation))
      .append(" >> BDC\n");
  return true;
}

bool ChildImagesOwnDrawingAccessibility(const core::drawing::OfficeDrawing& drawing,
                                        const PdfDrawingStyle& style) {
  if (style.IsArtifact() || HasText(style.AlternativeText())) return false;
  return ElementsOwnAccessibility(drawing);
}

DrawingMarkedContentScope::DrawingMarkedContentScope(LayoutContext& context, const PdfDrawingStyle& style,
                                                     bool recordEntry)
    : context_(context), opened_(AppendDrawingMarkedContentBegin(context, style, recordEntry)) {}

DrawingMarkedContentScope::~DrawingMarkedContentScope() {
  if (opened_) context_.content.append("EMC\n");
}

}  // namespace marlune::pdf
