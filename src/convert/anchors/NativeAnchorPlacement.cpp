/*
 * Prepares the placing of an anchored drawing in three separate steps: reading its anchor, finding
 * the section and margins it is measured against, and wrapping its canvas items so that they land
 * there. The functions do not call each other and keep no state, so results pass between them
 * through the caller.
 */
#include "convert/anchors/NativeAnchorPlacement.h"

#include <memory>

#include "convert/WordPdfExportOptions.h"
#include "convert/anchors/NativeVmlAnchorLayout.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/sections/NativePageSetup.h"
#include "core/office/OfficeTransform.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::convert {

std::optional<word::WordDrawingLayoutInfo> ReadNativeAnchorLayout(pugi::xml_node drawing, pugi::xml_node vml,
                                                                  const pdf::PdfPageSize& page) {
  // A VML element takes precedence when both nodes are given; the page size goes along in points.
  if (vml) return ReadNativeVmlAnchorLayout(vml, page.Width().ToPoints(), page.Height().ToPoints());
  if (!core::ooxml::FirstChild(drawing, word::drawing_names::wp::anchor)) return std::nullopt;
  return word::WordDrawingLayoutReader::TryRead(drawing);
}

std::optional<NativeAnchorFrame> ResolveNativeAnchorFrame(INativePdfFlow& flow, word::WordDocument& document,
                                                          pugi::xml_node drawing, bool wrapped,
                                                          const WordPdfExportOptions& options,
                                                          const word::WordSection* runningSection) {
  namespace w = core::ooxml::names::w;
  // Both conditions are needed: a drawing in the body is looked up by its paragraph even when a
  // running section is passed.
  const bool story = runningSection != nullptr && core::ooxml::NearestAncestor(drawing, {w::hdr, w::ftr});
  const word::WordSection* section =
      story ? runningSection
            : word::WordParagraph::FindBodySection(document, core::ooxml::NearestAncestor(drawing, w::p));
  if (section == nullptr) return std::nullopt;
  // Text wraps within the section's own margins; a drawing the text does
  // not wrap around is placed against the margins its header and footer
  // lines widened.
  const pdf::PdfPageMargins plain = GetNativeMargins(*section, options, 0, 0);
  // An unwrapped drawing also gets the plain margins when the flow reports none of its own.
  return NativeAnchorFrame{section, wrapped ? plain : flow.PageMargins().value_or(plain)};
}

pdf::PdfCanvasItemList WrapNativeAnchoredItems(pdf::PdfCanvasItemList items,
                                               const NativeAnchoredImageGeometry& geometry, double leftMargin,
                                               std::optional<std::int64_t> behindTextOrder) {
  // Each step moves the current list into one new item, which then becomes the whole list, so
  // later wrappers enclose earlier ones. With every condition met the nesting is behind-text,
  // paragraph, margin, translation, items. An item at (0, 0) with X 72 and Y 36 is moved to (72,
  // 36).
  items = {std::make_shared<pdf::PdfCanvasEffectItem>(
      1.0, std::move(items), core::drawing::OfficeBlendMode::Normal,
      core::OfficeTransform::Translate(geometry.X, geometry.Y))};
  if (geometry.MarginRelative)
    items = {std::make_shared<pdf::PdfCanvasMarginAnchorItem>(leftMargin, std::move(items))};
  if (geometry.ParagraphRelative)
    items = {std::make_shared<pdf::PdfCanvasParagraphAnchorItem>(std::move(items))};
  // The test is for presence, not value, so a stacking order of 0 still puts the items behind the
  // text.
  if (behindTextOrder)
    items = {std::make_shared<pdf::PdfCanvasBehindTextItem>(*behindTextOrder, std::move(items))};
  return items;
}

}  // namespace marlune::convert
