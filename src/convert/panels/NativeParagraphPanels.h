#pragma once

#include <optional>
#include <string>

#include "convert/paragraphs/NativeParagraphBorders.h"
#include "convert/styles/NativeDocumentDefaults.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfPanelStyle.h"
#include "pdf/model/text/PdfParagraphStyle.h"

namespace marlune::word {
class WordParagraph;
}

namespace marlune::convert {

// The borders and shading of Word paragraphs, and the panels that draw
// them: a shaded or bordered paragraph is laid out inside a panel whose
// borders, background and paddings come from its w:pBdr and w:shd.

// w:sz in eighths of a point, 4 when absent.
double NativeBorderWidth(const NativeParagraphBorderSide& side);
// w:space capped at 31 pt, 0 when absent.
double NativeCappedBorderSpace(const NativeParagraphBorderSide& side);

// The paragraph's own w:pPr/w:pBdr; an absent side is empty.
NativeParagraphBorders GetNativeDirectParagraphBorders(const word::WordParagraph& paragraph);
// Per side the direct side unless it is empty, else the style's.
NativeParagraphBorders MergeNativeParagraphBorders(const NativeParagraphBorders& style,
                                                   const NativeParagraphBorders& direct);
// The style chain's borders with the direct ones over them.
NativeParagraphBorders GetNativeEffectiveParagraphBorders(const word::WordParagraph& paragraph);
// The direct w:shd fill (none for "auto" or no fill, which hides a style's
// shading), else the style chain's.
std::optional<std::string> GetNativeEffectiveParagraphShadingFill(const word::WordParagraph& paragraph);

// A side draws when its w:val is set and neither "nil" nor "none".
bool HasNativeBorder(const NativeParagraphBorderSide& side);
// Any of the five sides draws, the between side included.
bool HasNativeParagraphBorder(const NativeParagraphBorders& borders);
bool HasNativeOnlyTopParagraphBorder(const NativeParagraphBorders& borders);
bool HasNativeOnlyBottomParagraphBorder(const NativeParagraphBorders& borders);

// The four outer sides alike in style, size and colour: one width (points)
// and colour (black when it has none or does not parse).
struct NativeUniformParagraphBorder {
  double Width = 0;
  core::OfficeColor Color;
};
std::optional<NativeUniformParagraphBorder> GetNativeUniformParagraphBorder(
    const NativeParagraphBorders& borders);

// A drawn side as one solid panel border of its width and colour (black
// when none or unparsable); none for a side that does not draw.
pdf::PdfPanelBorderPtr CreateNativePanelBorder(const NativeParagraphBorderSide& side);
// The padding a drawn side adds inside the panel: its width and its capped
// space (points); 0 for a side that does not draw.
double ResolveNativeParagraphPanelPadding(const NativeParagraphBorderSide& side);

// Whether a lone top or bottom border stays with a panel instead of
// becoming a rule: shading, or indents the rule could not follow; never for
// a table-of-contents heading.
bool HasNativePanelOwnedRule(const word::WordParagraph& paragraph, const pdf::PdfParagraphStyle& style);
// The panel a shaded or bordered paragraph is drawn in, with its border
// group joined (a lone top or bottom border gives none: it is a rule).
pdf::PdfPanelStylePtr CreateNativeParagraphPanelStyle(const word::WordParagraph& paragraph,
                                                      const pdf::PdfParagraphStyle& style);
// As above, with the paragraph's effective borders already read.
pdf::PdfPanelStylePtr CreateNativeParagraphPanelStyle(const word::WordParagraph& paragraph,
                                                      const NativeParagraphBorders& borders,
                                                      const pdf::PdfParagraphStyle& style);
// A uniform border colour or any side border.
bool HasNativePanelBorders(const pdf::PdfPanelStyle& panel);

// Two consecutive paragraphs shaded alike, without borders and with equal
// indents, show one area: the spacing after moves into the first one's
// style (the larger of its panel's spacing after and the next spacing
// before) and its panel keeps none. The style itself, or a changed copy.
pdf::PdfParagraphStylePtr JoinNativeAdjacentParagraphShading(const word::WordParagraph* next,
                                                             const pdf::PdfParagraphStylePtr& style,
                                                             pdf::PdfPanelStyle& panel,
                                                             const NativeDocumentDefaults& defaults);

}  // namespace marlune::convert
