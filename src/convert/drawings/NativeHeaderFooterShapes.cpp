/*
 * Walks the blocks of a header or footer story and converts the first shape of each paragraph,
 * also inside table cells, into a shape with a zone. FindShownShape picks the shape, Build
 * converts it, and ResolvePagePosition adds a place on the page where the anchor gives one.
 * CreateNativeHeaderFooterParagraphShape uses the first two steps for a single paragraph.
 */
#include "convert/drawings/NativeHeaderFooterShapes.h"

#include <algorithm>

#include "convert/anchors/NativeAnchorPlacement.h"
#include "convert/anchors/NativeAnchoredImageSource.h"
#include "convert/drawings/NativeParagraphShapes.h"
#include "convert/drawings/NativeShapes.h"
#include "convert/headers/NativeHeaderFooterBlocks.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordShape.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

// A straight line has no height (or width) of its own; the anchor places
// it as a box that thin.
constexpr double kMinimumSide = 0.01;

// The paragraph's first shape that shows; a hidden one shows nothing and
// is not missed.
std::optional<word::WordShape> FindShownShape(const word::WordParagraph& paragraph) {
  // Most header paragraphs hold no drawing: their runs are not gathered.
  namespace w = ox::names::w;
  const pugi::xml_node element = paragraph.Paragraph();
  // Both forms have to be looked for, because a shape may be held as DrawingML in w:drawing or as
  // VML in w:pict.
  if (!ox::FirstDescendant(element, w::drawing) && !ox::FirstDescendant(element, w::pict))
    return std::nullopt;
  std::optional<word::WordShape> shape =
      FindNativeParagraphFirstShape(paragraph, GetNativeRuns(paragraph, false));
  // The test follows the choice of the first shape, so a hidden first shape ends the search: a
  // visible second one in the same paragraph does not take its place.
  if (shape && shape->Hidden().value_or(false)) return std::nullopt;
  return shape;
}

std::optional<core::drawing::OfficeShape> Build(const word::WordShape& shape,
                                                const word::WordParagraph& paragraph,
                                                const NativeDocumentDefaults& defaults) {
  // The local objects serve when the defaults carry no shared ones. The resolvers return
  // references that may point to them, so they must live until CreateNativeShape has returned.
  NativeDrawingThemeColorCache localThemes;
  NativeVmlShapeTypeIndex localShapeTypes;
  NativeVmlShapeTypeIndex& shapeTypes = ResolveNativeVmlShapeTypes(defaults, localShapeTypes);
  return CreateNativeShape(shape,
                           ResolveNativeDrawingThemeColors(defaults, paragraph.Document(), localThemes),
                           shapeTypes.Find(shape.VmlElement()), 1);
}

// Where a shape anchored to the page stands on it, when its anchor
// resolves there without its paragraph (whose place the zones do not
// keep): against the page, or the margins on the other axis.
std::optional<core::OfficePoint> ResolvePagePosition(const word::WordShape& shape,
                                                     const core::drawing::OfficeShape& built,
                                                     const NativeHeaderFooterShapePage& page) {
  if (!IsNativePageAnchoredShape(shape)) return std::nullopt;
  const pugi::xml_node drawing = shape.DrawingElement();
  // The VML element is passed on just when there is no DrawingML element, so the reader is not
  // given two descriptions of one anchor.
  const auto layout =
      ReadNativeAnchorLayout(drawing, drawing ? pugi::xml_node() : shape.VmlElement(), page.Size);
  if (!layout) return std::nullopt;
  const auto geometry = TryResolveNativeAnchoredImageGeometry(*layout, &page.Section, page.Size, page.Margins,
                                                              std::max(built.Width(), kMinimumSide),
                                                              std::max(built.Height(), kMinimumSide));
  if (!geometry || geometry->ParagraphRelative) return std::nullopt;
  return core::OfficePoint{geometry->X, geometry->Y};
}

}  // namespace

NativeParagraphShapeAnswer CreateNativeHeaderFooterParagraphShape(const word::WordParagraph& paragraph,
                                                                  const NativeDocumentDefaults& defaults) {
  NativeParagraphShapeAnswer answer;
  const std::optional<word::WordShape> shape = FindShownShape(paragraph);
  if (!shape) return answer;
  // Set before the conversion, so that a caller can tell a paragraph without a shape from one
  // whose shape could not be built.
  answer.HasShape = true;
  answer.Shape = Build(*shape, paragraph, defaults);
  return answer;
}

NativeHeaderFooterShapes GetNativeHeaderFooterShapes(const word::WordHeaderFooter* story,
                                                     const NativeDocumentDefaults& defaults,
                                                     const NativeHeaderFooterShapePage& page) {
  NativeHeaderFooterShapes shapes;
  if (story == nullptr) return shapes;
  // The second argument is the zone a table cell imposes; without it the paragraph's own alignment
  // decides.
  auto add = [&](const word::WordParagraph& paragraph, std::optional<pdf::PdfAlign> fixed) {
    const std::optional<word::WordShape> shape = FindShownShape(paragraph);
    if (!shape) return;
    std::optional<core::drawing::OfficeShape> built = Build(*shape, paragraph, defaults);
    if (!built) return;
    // Resolved before the push below, because it reads the size of the built shape, which is moved
    // from there.
    const std::optional<core::OfficePoint> position = ResolvePagePosition(*shape, *built, page);
    shapes.push_back(
        {std::move(*built), fixed.value_or(ResolveNativeParagraphAlign(paragraph, false)), position});
  };
  for (const NativeHeaderFooterBlock& block : GetNativeHeaderFooterBlocks(story, core::CancellationToken())) {
    if (block.Paragraph) {
      add(*block.Paragraph, std::nullopt);
      continue;
    }
    for (const auto& cells : GetNativeHeaderFooterTableRows(block.Table)) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        std::optional<pdf::PdfAlign> fixed;
        // A row of one cell imposes no zone. In a row of three, the cells 0, 1 and 2 give left,
        // centre and right; the cast needs the zone numbers to agree with the values of PdfAlign,
        // so neither can be renumbered alone.
        if (cells.size() > 1)
          fixed = static_cast<pdf::PdfAlign>(GetNativeHeaderFooterCellZone(i, cells.size()));
        for (pugi::xml_node element : GetNativeHeaderFooterCellParagraphs(cells[i]))
          add(word::WordParagraph(story->Document(), element), fixed);
      }
    }
  }
  return shapes;
}

}  // namespace marlune::convert
