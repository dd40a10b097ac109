/*
 * Picks the shape a paragraph is converted with, passes it to the shape renderer with its spacing,
 * and chooses between the caches shared through the document defaults and those a caller holds
 * itself.
 */
#include "convert/drawings/NativeParagraphShapes.h"

#include "convert/drawings/NativeDrawingColors.h"
#include "convert/drawings/NativeShapes.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

namespace {
constexpr double kSpacingAfterText = 6;
}  // namespace

std::optional<word::WordShape> FindNativeParagraphFirstShape(const word::WordParagraph& paragraph,
                                                             const std::vector<word::WordParagraph>& runs) {
  for (const word::WordParagraph& run : runs) {
    // A run inside a nested text box has a nearer w:p than the paragraph asked about, so comparing
    // the nearest one leaves it out. An entry without a run element has nothing to compare and is
    // skipped too.
    if (!run.Run() ||
        core::ooxml::NearestAncestor(run.Run(), core::ooxml::names::w::p) != paragraph.Paragraph())
      continue;
    std::vector<word::WordShape> shapes = run.EnumerateShapes();
    if (!shapes.empty()) return std::move(shapes.front());
  }
  return std::nullopt;
}

bool RenderNativeParagraphShape(INativePdfFlow& flow, const word::WordShape& shape, bool hasTextContent,
                                NativeObjectParagraphSpacing* collector,
                                const NativeDrawingThemeColors& themeColors,
                                NativeVmlShapeTypeIndex& shapeTypes, WordPdfExportOptions* options,
                                const word::WordSection* runningSection) {
  return RenderNativeShape(flow, shape, hasTextContent ? kSpacingAfterText : 0, collector, themeColors,
                           shapeTypes, options, runningSection);
}

const NativeDrawingThemeColors& ResolveNativeDrawingThemeColors(const NativeDocumentDefaults& defaults,
                                                                word::WordDocument& document,
                                                                NativeDrawingThemeColorCache& local) {
  // The map returned belongs to the cache that was used; when that is the local one, the reference
  // is good no longer than the caller's object.
  return (defaults.DrawingThemeColors ? *defaults.DrawingThemeColors : local).For(document);
}

NativeVmlShapeTypeIndex& ResolveNativeVmlShapeTypes(const NativeDocumentDefaults& defaults,
                                                    NativeVmlShapeTypeIndex& local) {
  // As with the theme colours, the caller has to keep its local index alive for as long as it uses
  // the reference.
  return defaults.VmlShapeTypes ? *defaults.VmlShapeTypes : local;
}

}  // namespace marlune::convert
