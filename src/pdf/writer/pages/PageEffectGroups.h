#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "core/office/OfficeTransform.h"
#include "pdf/writer/pages/PdfPageContentStore.h"

namespace marlune::pdf::PdfWriter {

// A tile's content repeated over an area: the scene whose top-left corner
// stands at page (X, Y) (PDF space) holds a pattern of tiles of that size,
// steps and origin, repeated along the axes it says, in the pattern space of
// Transform (scene coordinates, y down), filling Area (scene points).
struct PageTilingPattern {
  double X = 0, Y = 0;
  double TileWidth = 0, TileHeight = 0;
  double XStep = 0, YStep = 0;
  double OriginX = 0, OriginY = 0;
  bool RepeatX = true, RepeatY = true;
  core::OfficeTransform Transform;
  double AreaX = 0, AreaY = 0, AreaWidth = 0, AreaHeight = 0;
};

// Content the layout cut out of a page to composite it as one transparency
// group: the writer turns it into a form drawn where its placeholder stands,
// under its graphics state, placement and mask.
struct PageEffectGroup {
  // The placeholder the page content (or an enclosing group's) holds.
  std::string Token;
  PdfPageContentHandle Content = 0;
  // From the group's content space to the space the placeholder stands in.
  core::OfficeTransform Placement;
  // The page seen from the group's content space.
  double Left = 0, Bottom = 0, Right = 0, Top = 0;
  // The index of the page's group whose content masks this one; the mask
  // always comes first.
  std::optional<std::size_t> SoftMask;
  core::drawing::OfficeSoftMaskMode SoftMaskMode = core::drawing::OfficeSoftMaskMode::Alpha;
  // Painted as the colours of a luminosity mask: the group blends in RGB.
  bool IsOpacityData = false;
  std::optional<std::string> GraphicsStateName;
  // The group's content is a pattern tile: its form fills the bounds with
  // the pattern.
  std::optional<PageTilingPattern> TilingPattern;
  // Tagging only: the marked content the group's paint holds and its
  // structure parents key; empty while output is untagged.
  std::vector<std::int32_t> MarkedContentIds;
  std::optional<std::int32_t> StructParentIndex = std::nullopt;

  // Set by the writer: the form's resource name and object, and the name of
  // the graphics state that installs the mask.
  std::string Name;
  std::int32_t ObjectNumber = 0;
  std::string MaskGraphicsStateName;
};

// The placeholder of the group at a position of its page (from 1): "\n",
// "%VTLX_EFFECT_GROUP_", the position with at least six digits and "\n".
std::string EffectGroupToken(std::size_t position);

// Every placeholder of the first `limit` groups that have a form replaced
// by the operators drawing it (after the line feed that starts it): save,
// the group's graphics state, its placement, its mask's graphics state, the
// form, restore. Other placeholders stay as the comment lines they are.
std::string ReplaceInlineEffectGroupTokens(const std::string& content,
                                           const std::vector<PageEffectGroup>& groups, std::size_t limit);

}  // namespace marlune::pdf::PdfWriter
