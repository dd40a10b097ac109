#include "convert/drawings/NativeHeaderFooterShapes.h"

#include "convert/drawings/NativeParagraphShapes.h"
#include "convert/drawings/NativeShapes.h"
#include "convert/headers/NativeHeaderFooterBlocks.h"
#include "convert/paragraphs/NativeTabStops.h"
#include "convert/runs/NativeVisibleRuns.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordHeaderFooter.h"

namespace marlune::convert {

NativeParagraphShapeAnswer CreateNativeHeaderFooterParagraphShape(const word::WordParagraph& paragraph,
                                                                  const NativeDocumentDefaults& defaults) {
  NativeParagraphShapeAnswer answer;
  // Most header paragraphs hold no drawing: their runs are not gathered.
  namespace w = core::ooxml::names::w;
  const pugi::xml_node element = paragraph.Paragraph();
  if (!core::ooxml::FirstDescendant(element, w::drawing) && !core::ooxml::FirstDescendant(element, w::pict))
    return answer;
  const std::optional<word::WordShape> shape =
      FindNativeParagraphFirstShape(paragraph, GetNativeRuns(paragraph, false));
  // A hidden shape shows nothing and is not missed.
  if (!shape || shape->Hidden().value_or(false)) return answer;
  answer.HasShape = true;
  NativeDrawingThemeColorCache localThemes;
  NativeVmlShapeTypeIndex localShapeTypes;
  NativeVmlShapeTypeIndex& shapeTypes = ResolveNativeVmlShapeTypes(defaults, localShapeTypes);
  answer.Shape =
      CreateNativeShape(*shape, ResolveNativeDrawingThemeColors(defaults, paragraph.Document(), localThemes),
                        shapeTypes.Find(shape->VmlElement()), 1);
  if (answer.Shape && IsNativePageAnchoredShape(*shape)) {
    answer.Shape.reset();
    answer.PageAnchored = true;
  }
  return answer;
}

NativeHeaderFooterShapes GetNativeHeaderFooterShapes(const word::WordHeaderFooter* story,
                                                     const NativeDocumentDefaults& defaults) {
  NativeHeaderFooterShapes shapes;
  if (story == nullptr) return shapes;
  auto add = [&](const word::WordParagraph& paragraph, std::optional<pdf::PdfAlign> fixed) {
    NativeParagraphShapeAnswer answer = CreateNativeHeaderFooterParagraphShape(paragraph, defaults);
    if (!answer.Shape) return;
    shapes.push_back(
        {std::move(*answer.Shape), fixed.value_or(ResolveNativeParagraphAlign(paragraph, false))});
  };
  for (const NativeHeaderFooterBlock& block : GetNativeHeaderFooterBlocks(story, core::CancellationToken())) {
    if (block.Paragraph) {
      add(*block.Paragraph, std::nullopt);
      continue;
    }
    for (const auto& cells : GetNativeHeaderFooterTableRows(block.Table)) {
      for (std::size_t i = 0; i < cells.size(); ++i) {
        std::optional<pdf::PdfAlign> fixed;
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
