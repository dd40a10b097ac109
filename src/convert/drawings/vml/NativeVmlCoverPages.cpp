/*
 * Draws a cover page's VML drawings onto one canvas block for the flow. The content is first
 * tested for a positioned drawable; then its drawables are drawn in z-index order, split between a
 * canvas behind the text and one in front. The two are joined into one item list, the part behind
 * first, and a page break goes out before the block when front drawings would land on body text.
 * Nothing reaches the flow until drawing has finished, so a false return leaves it untouched.
 */
#include "convert/drawings/vml/NativeVmlCoverPages.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string_view>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/drawings/NativeParagraphShapes.h"
#include "convert/drawings/vml/NativeVmlCanvas.h"
#include "convert/drawings/vml/NativeVmlValues.h"
#include "convert/sections/NativePageSetup.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "pdf/model/canvas/PdfCanvasBlock.h"
#include "pdf/model/canvas/PdfCanvasItems.h"
#include "pdf/model/canvas/PdfPageCanvas.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

constexpr const char* kCoverSource = "body cover page";
constexpr const char* kCoverMovedCode = "native-cover-page-new-page";
constexpr const char* kCoverMovedMessage =
    "The cover page follows body text on its page; it was started on a new page so that its drawings "
    "hide no text.";

}  // namespace

// The walk gives false when it was stopped, hence the negation. It goes into groups and text boxes
// as well, so a positioned drawable at any depth counts.
bool HasNativeVmlCoverDrawing(pugi::xml_node content) {
  return !ox::WalkDescendantsUntil(content, [](pugi::xml_node node) {
    return IsNativeVmlDrawable(node) && IsNativeVmlPositionedCoverElement(node) ? ox::WalkStep::Stop
                                                                                : ox::WalkStep::Descend;
  });
}

bool TryRenderNativeCoverPageCanvas(INativePdfFlow& flow, word::WordDocument& document, pugi::xml_node sdt,
                                    const word::WordSection& section, WordPdfExportOptions* options,
                                    const NativeDocumentDefaults& defaults, const NativeFontMap* fontMap,
                                    bool followsBodyContent) {
  const pugi::xml_node content = ox::FirstChild(sdt, ox::names::w::sdtContent);
  if (!content || !HasNativeVmlCoverDrawing(content)) return false;
  const pdf::PdfPageSize page =
      options != nullptr ? GetNativePageSize(section, *options) : GetNativePageSize(section, {});
  // Declared before the context, which holds the resolved index by reference and may point to this
  // one.
  NativeVmlShapeTypeIndex localShapeTypes;
  const NativeVmlCanvasContext context{
      document,
      ResolveNativeVmlShapeTypes(defaults, localShapeTypes),
      page.Width().ToPoints(),
      page.Height().ToPoints(),
      options != nullptr ? options->CancellationToken : core::CancellationToken(),
      defaults,
      fontMap};
  // Drawings of a negative z-index stand behind the text, as Word puts
  // them, also behind text the page already holds; the others over it.
  const NativeVmlFrame frame = CreateNativeVmlPageFrame(context.PageWidth, context.PageHeight);
  pdf::PdfPageCanvas behind;
  pdf::PdfPageCanvas front;
  std::optional<double> lowest;
  bool drawn = false;
  for (pugi::xml_node element : OrderNativeVmlDrawables(content)) {
    context.Cancellation.ThrowIfCancellationRequested();
    const double zIndex = GetNativeVmlEffectiveZIndex(element).value_or(0);
    pdf::PdfPageCanvas& target = zIndex < 0 ? behind : front;
    const bool group = core::ooxml::LocalName(element) == "group";
    if (!(group ? RenderNativeVmlGroup(target, context, element, frame)
                : RenderNativeVmlShape(target, context, element, frame)))
      continue;
    drawn = true;
    // The order is ascending and uses the same key, so the first negative drawable that drew has
    // the lowest value: -5, -2 and 3 put two drawings in the canvas behind, with -5 as its key.
    if (zIndex < 0 && !lowest) lowest = zIndex;
  }
  // An empty canvas is not handed on: it would count as content of the
  // page it lands on.
  if (!drawn) return false;
  pdf::PdfCanvasItemList items;
  if (!behind.Items().empty())
    items.push_back(std::make_shared<pdf::PdfCanvasBehindTextItem>(
        ToNativeVmlStackingOrder(lowest.value_or(0)), behind.Items()));
  items.insert(items.end(), front.Items().begin(), front.Items().end());
  // The drawings are laid out for a page of their own: over text already on
  // the page, opaque boxes would hide it.
  if (followsBodyContent && !front.Items().empty()) {
    // Without options the break still happens and only the warning is left out. A cover with
    // nothing in front of the text gets neither and stays on the page.
    if (options != nullptr)
      AddNativeExportWarning(*options, kCoverMovedCode, kCoverSource, kCoverMovedMessage);
    // The break has to reach the flow before the canvas, or the drawings would still land on the
    // page that holds the body text.
    flow.PageBreak(false);
  }
  flow.Canvas(std::make_shared<pdf::PdfCanvasBlock>(std::move(items)));
  return true;
}

}  // namespace marlune::convert
