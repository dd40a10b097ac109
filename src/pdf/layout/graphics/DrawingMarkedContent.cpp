/*
 * Brackets painted drawings in PDF marked content, either as an artifact or as a figure with
 * alternative text, or leaves them bare. Opening may start a page, note the drawing's
 * accessibility and register a structure element before the operator is written. The scope object
 * remembers whether an operator was written and closes it when destroyed, which keeps the pairs
 * balanced. A separate walk over the scene tells whether its images describe themselves.
 */
#include "pdf/layout/graphics/DrawingMarkedContent.h"

#include <string>

#include "core/drawing/OfficeDrawingGroup.h"
#include "core/drawing/OfficeDrawingImage.h"
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/text/WhiteSpace.h"
#include "pdf/layout/graphics/borders/RulesAndRows.h"
#include "pdf/layout/passes/LayoutPageLifecycle.h"
#include "pdf/layout/passes/StructureServices.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"

namespace marlune::pdf {

namespace {

// Text of white space alone counts as none.
bool HasText(const std::optional<std::u16string>& text) {
  return text && !core::text::IsBlank(*text);
}

bool ElementsOwnAccessibility(const core::drawing::OfficeDrawing& drawing) {
  using core::drawing::OfficeDrawingElementKind;
  // An empty scene describes nothing, so one empty nested group makes the answer false for the
  // whole drawing.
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
        // Any other kind of element has no text of its own looked at here, so a single one beside
        // described images is enough for false.
        return false;
    }
  }
  return true;
}

}  // namespace

DrawingMarkedContent AppendDrawingMarkedContentBegin(LayoutContext& context, const PdfDrawingStyle& style,
                                                     bool recordEntry, const void* key) {
  // The page comes first because both the accessibility entry and the operators below are written
  // to it.
  if (!context.currentPage) StartPage(context, context.pageOptions);
  // Inside suppressed content neither an entry nor an operator is written, and the unopened result
  // keeps the scope from writing a stray end.
  if (context.suppressNestedMarkedContent) return DrawingMarkedContent();
  const auto& text = style.AlternativeText();
  // Noted before the branches below, so a drawing with neither alternative text nor artifact
  // status is recorded too.
  if (recordEntry)
    context.currentPage->DrawingAccessibility.push_back(
        {.HasAlternativeText = HasText(text), .IsArtifact = style.IsArtifact()});
  if (style.IsArtifact()) {
    // Untagged output writes no artifact operator, though the entry above still stands.
    if (!context.tagged) return DrawingMarkedContent();
    context.content.append(kLayoutArtifactBegin);
    return {.Opened = true, .StructureIndex = std::nullopt};
  }
  if (!HasText(text)) return DrawingMarkedContent();
  // Registration precedes the operator because the operator's dictionary carries the identifier it
  // yields; with identifier 3 the dictionary ends in /MCID 3.
  const StructureRegistration figure =
      RegisterFigureStructureElement(context, context.currentStructureElement, key, text);
  context.content.append("/Figure << /Alt ")
      .append(PdfSyntaxEscaper::TextString(*text, context.cancellation));
  if (figure.MarkedContentId)
    context.content.append(" /MCID ").append(std::to_string(*figure.MarkedContentId));
  context.content.append(" >> BDC\n");
  DrawingMarkedContent opened{.Opened = true, .StructureIndex = std::nullopt};
  // The number is passed on only when an element was registered, so links never refer to a missing
  // one.
  if (figure.Element) opened.StructureIndex = figure.StructureNumber;
  return opened;
}

bool ChildImagesOwnDrawingAccessibility(const core::drawing::OfficeDrawing& drawing,
                                        const PdfDrawingStyle& style) {
  // An artifact mark or a text on the drawing itself speaks for the whole, whatever its images
  // say.
  if (style.IsArtifact() || HasText(style.AlternativeText())) return false;
  return ElementsOwnAccessibility(drawing);
}

DrawingMarkedContentScope::DrawingMarkedContentScope(LayoutContext& context, const PdfDrawingStyle& style,
                                                     bool recordEntry, const void* key)
    : context_(context), opened_(AppendDrawingMarkedContentBegin(context, style, recordEntry, key)) {}

DrawingMarkedContentScope::~DrawingMarkedContentScope() {
  // Content painted for the figure must be appended before this runs, or it falls outside the
  // figure.
  if (opened_.Opened) context_.content.append("EMC\n");
}

}  // namespace marlune::pdf
