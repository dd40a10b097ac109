#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <vector>

#include "convert/drawings/NativeDrawingColors.h"
#include "convert/drawings/vml/NativeVmlShapeTypes.h"
#include "core/drawing/OfficeDrawing.h"
#include "pdf/model/PdfPageSize.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "word/drawings/WordDrawingLayout.h"

namespace marlune::word {
class WordDocument;
class WordParagraph;
}  // namespace marlune::word

namespace marlune::pdf {
class PdfParagraphStyle;
}

namespace marlune::convert {

class INativePdfFlow;
class NativeFontMap;
class NativeObjectParagraphSpacing;
struct NativeDocumentDefaults;
class WordPdfExportOptions;

// Whether a run's content holds a DrawingML or VML shape group.
bool HasNativeParagraphShapeGroups(const std::vector<word::WordParagraph>& runs);

// What a paragraph's groups gave: a drawing handed to the flow (or
// gathered), and a canvas placed at the groups' fixed positions, bound to
// the block that follows it.
struct NativeShapeGroupsRendered {
  bool Handed = false;
  bool Placed = false;
};

// The DrawingML groups of the paragraph's runs as drawings of their
// extent, handed to the flow (or gathered) with no spacing: inline ones,
// and anchored ones outside the fixed placement (with a warning); a group
// whose children cannot all be drawn is left out with a warning. Groups
// that keep to the fixed placement are drawn at their page position behind
// the text, from their VML copy when their own children cannot be drawn;
// so are legacy v:groups behind the text at page positions (the others are
// reported). The text of VML drawings takes its styles from the defaults
// and fonts given, else from the document's. The pictures of the VML drawn
// count on from imageCount, the paragraph's pictures so far, against the
// paragraph's limit.
NativeShapeGroupsRendered RenderNativeParagraphShapeGroups(
    INativePdfFlow& flow, const std::vector<word::WordParagraph>& runs, pdf::PdfAlign alignment,
    WordPdfExportOptions* options, NativeObjectParagraphSpacing* collector,
    const NativeDrawingThemeColors& themeColors, NativeVmlShapeTypeIndex& shapeTypes,
    std::int32_t& imageCount, const NativeDocumentDefaults* defaults = nullptr,
    const NativeFontMap* fontMap = nullptr);

// Takes the drawing of a group that stands in the flow.
using NativeGroupDrawingCallback =
    std::function<void(const std::shared_ptr<core::drawing::OfficeDrawing>& drawing)>;

// The groups as RenderNativeParagraphShapeGroups draws them, with the
// page's size, margins and text area read from the page flow, for a
// paragraph of that style: those that stand in the flow are handed to
// inlineDrawing (when it is set), and those placed at their fixed
// positions are added to the style's anchored canvas, after what it holds
// (AddNativeGroupCanvas). True when a group stood in the flow.
bool ProjectNativeParagraphShapeGroups(const INativePdfFlow& page,
                                       const std::vector<word::WordParagraph>& runs,
                                       WordPdfExportOptions* options, pdf::PdfParagraphStyle& style,
                                       const NativeGroupDrawingCallback& inlineDrawing,
                                       const NativeDrawingThemeColors& themeColors,
                                       NativeVmlShapeTypeIndex& shapeTypes, std::int32_t& imageCount,
                                       const NativeDocumentDefaults* defaults = nullptr,
                                       const NativeFontMap* fontMap = nullptr);

// A legacy v:group of a paragraph of that style, as the paragraph's groups
// draw it: behind the text at its page position (IsNativeLegacyGroupBehindText),
// added to the style's anchored canvas in the stack of its z-index; one
// placed otherwise, or drawing nothing, is reported; a hidden one is
// skipped. Its pictures count on from imageCount.
void RenderNativeLegacyBodyGroup(const INativePdfFlow& page, word::WordDocument& document,
                                 pugi::xml_node group, WordPdfExportOptions* options,
                                 pdf::PdfParagraphStyle& style, NativeVmlShapeTypeIndex& shapeTypes,
                                 std::int32_t& imageCount, const NativeDocumentDefaults* defaults = nullptr,
                                 const NativeFontMap* fontMap = nullptr);

// Whether the run holds a shape group that stands at its own place on the
// page instead of in the flow: an anchored DrawingML group keeping to the
// fixed placement on a page of that size, or a legacy group behind the text.
bool HoldsNativeFixedShapeGroup(const word::WordParagraph& run, const pdf::PdfPageSize& page,
                                const WordPdfExportOptions* options);

// Adds the pictures of a VML group that show (those of hidden shapes and
// groups do not) to the paragraph's image count; past the options' limit
// (MaxImagesPerParagraph) an InvalidDataError.
void CountNativeVmlGroupImages(pugi::xml_node group, const WordPdfExportOptions* options,
                               std::int32_t& imageCount);

// A legacy v:group behind the text at page positions: a negative integer
// z-index, horizontally relative to the page, vertically to the page or the
// text (or not said).
bool IsNativeLegacyGroupBehindText(pugi::xml_node group);

// Where an anchored group stands on the page (points), when it keeps to
// the fixed placement: no wrapping, behind the text, each axis relative to
// the page or the margins (or, vertically, the paragraph), inside the page.
// The margins are the page's as its header and footer lines widened them
// (the flow's); without them, the section's own.
struct NativeGroupPosition {
  double X = 0;
  double Y = 0;
  bool ParagraphAnchored = false;
  std::optional<double> MarginOffset;
};
std::optional<NativeGroupPosition> TryGetNativeGroupPosition(
    pugi::xml_node paragraph, word::WordDocument& document, const word::WordDrawingLayoutInfo& layout,
    const pdf::PdfPageSize& page, const std::optional<pdf::PdfPageMargins>& pageMargins,
    const WordPdfExportOptions* options);

// Draws the group's children (nested groups and rectangle-like preset
// shapes, mapped from the group's child frame) into the drawing at the
// offset and size. False when the group turns or mirrors, a child lies
// outside the box, turns, holds text or is of another kind, or nothing
// was drawn. Nesting of 32 levels is an InvalidDataError.
bool TryAddNativeGroupChildren(core::drawing::OfficeDrawing& drawing, word::WordDocument& document,
                               pugi::xml_node group, double x, double y, double width, double height,
                               const NativeDrawingThemeColors& themeColors,
                               const WordPdfExportOptions* options, int depth);

}  // namespace marlune::convert
