/*
 * Decides whether an anchored picture can stand at a fixed position, and where. The geometry step
 * turns the anchor's frames, alignments and offsets into an x and a y; the source step runs it
 * first, then reads the wrap and tests that a rectangle describes it. Pictures without wrap, and
 * shapes, can use the geometry step alone, while wrapped pictures need the whole qualification.
 * The functions keep no state, and a refusal comes back as an empty optional or as false with a
 * reason.
 */
#include "convert/anchors/NativeAnchoredImageSource.h"

#include <cmath>

#include "convert/anchors/NativeAnchoredImageExclusion.h"
#include "convert/drawings/NativeGroupAxis.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/ValueReaders.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/sections/WordSection.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;
namespace dn = word::drawing_names;
namespace w = ox::names::w;

const char* const kUnresolved =
    "The picture anchor cannot be resolved in the current page and paragraph frame.";
const char* const kNotRectangular =
    "Rotated, grouped, table-cell, text-box or effect-expanded picture wrapping is outside the rectangular "
    "source profile.";
const char* const kSideNotQualified =
    "The requested square wrapping side is retained as source data but is not yet qualified for native "
    "picture "
    "layout.";

// A plain, unturned picture of the body: anything else is wrapped by a
// shape the rectangle does not describe.
bool IsComplexPicture(pugi::xml_node drawing, pugi::xml_node anchor, bool group) {
  const pugi::xml_node picture = ox::FirstChild(
      ox::FirstChild(ox::FirstChild(anchor, dn::a::graphic), dn::a::graphicData), dn::pic::pic);
  // A graphic without a picture element counts as complex, as does a drawing with a table cell or
  // a text box among its ancestors.
  if (!picture || group || ox::NearestAncestor(drawing, {w::tc, w::txbxContent})) return true;
  const pugi::xml_node transform = ox::FirstChild(ox::FirstChild(picture, dn::pic::spPr), dn::a::xfrm);
  // A missing rot attribute means unturned, and an explicit 0 is accepted as well. Any other
  // number counts as turned, whatever the angle.
  const auto rotation = ox::Attribute(transform, {"rot"});
  return rotation && ox::ReadLenientInteger(transform, {"rot"}) != 0;
}

}  // namespace

bool LeavesNativePage(const NativeAnchoredImageGeometry& geometry, const pdf::PdfPageSize& page, double width,
                      double height) {
  constexpr double kTolerance = 0.001;
  // The tolerance applies to the right and bottom edges, not to the left and top. On a page 612
  // points wide, x 500 with width 112 ends at 612 and stays, while width 113 ends at 613 and
  // leaves; an x of -0.0005 leaves too.
  if (geometry.X < 0 || geometry.X + width > page.Width().ToPoints() + kTolerance) return true;
  // A paragraph's position is known only on its page.
  return !geometry.ParagraphRelative &&
         (geometry.Y < 0 || geometry.Y + height > page.Height().ToPoints() + kTolerance);
}

bool IsNativeMultiColumnSection(const word::WordSection& section) {
  // Either sign is enough: a count above 1, or more than one column definition even when the count
  // is absent and defaults to 1.
  return section.ColumnCount().value_or(1) > 1 || section.ColumnDefinitions().size() > 1;
}

std::optional<NativeAnchoredImageGeometry> TryResolveNativeAnchoredImageGeometry(
    const word::WordDrawingLayoutInfo& layout, const word::WordSection* section,
    const pdf::PdfPageSize& pageSize, const pdf::PdfPageMargins& margins, double width, double height) {
  // Sizes that are zero, negative, infinite or not a number stop here, before they can enter the
  // alignment arithmetic.
  if (layout.PlacementKind != word::WordDrawingPlacementKind::Anchor || !std::isfinite(width) ||
      !std::isfinite(height) || width <= 0 || height <= 0)
    return std::nullopt;
  NativeAnchoredImageGeometry geometry;
  const bool column = layout.HorizontalRelativeFrom == "column";
  // A column frame is folded into the margin frame, so for both of them X includes the left margin
  // and this flag says so.
  geometry.MarginRelative = layout.HorizontalRelativeFrom == "margin" || column;
  const bool verticalMargin = layout.VerticalRelativeFrom == "margin";
  geometry.ParagraphRelative = layout.VerticalRelativeFrom == "paragraph";
  // This test has to come before the next one, which dereferences the section: a column frame sets
  // MarginRelative, so a null section has already returned by then.
  if ((geometry.MarginRelative || verticalMargin) && section == nullptr) return std::nullopt;
  if (column && IsNativeMultiColumnSection(*section)) return std::nullopt;
  // The axis helper gets "margin" for a column frame too, so in a section of one column both
  // frames yield the same x.
  const std::optional<std::string> horizontalFrame =
      geometry.MarginRelative ? std::optional<std::string>("margin") : layout.HorizontalRelativeFrom;
  const auto x = TryGetNativeGroupAxis(horizontalFrame, layout.HorizontalAlignment,
                                       layout.HorizontalOffsetPoints(), pageSize.Width().ToPoints(),
                                       margins.Left().ToPoints(), margins.Right().ToPoints(), width, false);
  const auto y = TryGetNativeGroupAxis(layout.VerticalRelativeFrom, layout.VerticalAlignment,
                                       layout.VerticalOffsetPoints(), pageSize.Height().ToPoints(),
                                       margins.Top().ToPoints(), margins.Bottom().ToPoints(), height, true);
  // Both axes must resolve; a known x with an unknown y is no position.
  if (!x || !y) return std::nullopt;
  geometry.X = *x;
  geometry.Y = *y;
  return geometry;
}

bool TryResolveNativeAnchoredImageSource(pugi::xml_node drawing, const word::WordSection* section,
                                         const pdf::PdfPageSize& pageSize, const pdf::PdfPageMargins& margins,
                                         double width, double height, NativeAnchoredImageSource& source,
                                         std::string& reason) {
  const pugi::xml_node anchor = ox::FirstChild(drawing, dn::wp::anchor);
  auto layout = anchor ? word::WordDrawingLayoutReader::TryRead(drawing) : std::nullopt;
  // An empty layout, whether from a missing anchor or a failed read, gives an empty geometry, so
  // the single test below covers these cases as well as an unresolved frame.
  const auto geometry =
      layout ? TryResolveNativeAnchoredImageGeometry(*layout, section, pageSize, margins, width, height)
             : std::nullopt;
  if (!geometry) {
    reason = kUnresolved;
    return false;
  }
  std::optional<pdf::PdfImageTextExclusion> exclusion;
  if (!TryReadNativeAnchoredImageExclusion(anchor, exclusion, reason)) return false;
  // Without an exclusion there is no text to keep clear, so the shape tests are skipped: a rotated
  // or grouped picture with wp:wrapNone still qualifies here.
  if (exclusion) {
    const bool rectangular =
        !IsComplexPicture(drawing, anchor, layout->IsGroup) && HasZeroNativeImageWrapEffectExtents(anchor);
    if (!rectangular) {
      reason = kNotRectangular;
      return false;
    }
    // The side matters for square wrapping alone. An exclusion of another kind passes with
    // whatever side it carries.
    if (exclusion->Kind() == pdf::PdfImageTextWrapKind::Square &&
        exclusion->Side() != pdf::PdfImageTextWrapSide::BothSides) {
      reason = kSideNotQualified;
      return false;
    }
  }
  // The result is written after the last check, so a refusal leaves the caller's source as it was.
  source.Exclusion = std::move(exclusion);
  source.Geometry = *geometry;
  source.Layout = std::move(*layout);
  return true;
}

}  // namespace marlune::convert
