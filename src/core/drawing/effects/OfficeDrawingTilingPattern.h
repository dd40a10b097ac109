#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/drawing/OfficeDrawingElement.h"
#include "core/images/OfficeImagePlacement.h"
#include "core/office/OfficeTransform.h"

namespace marlune::core::drawing {

class OfficeDrawing;

// A tile scene repeated over an area: cell (k, j) is the tile moved by
// (OriginX + k·HorizontalStep, OriginY + j·VerticalStep), then mapped by the
// transform, clipped to the area.
class OfficeDrawingTilingPattern : public OfficeDrawingElement {
 public:
  // Keeps its own copy of the tile; steps are stored as their absolute
  // values. Refuses a pattern whose cells would pass maximumTileCount.
  OfficeDrawingTilingPattern(const OfficeDrawing& tile, const images::OfficeImageRectangle& area,
                             double horizontalStep, double verticalStep, bool repeatHorizontally,
                             bool repeatVertically, std::optional<OfficeTransform> transform, double originX,
                             double originY, std::int32_t maximumTileCount, double opacity);
  ~OfficeDrawingTilingPattern() override;

  const OfficeDrawing& Tile() const noexcept { return *tile_; }
  const images::OfficeImageRectangle& Area() const noexcept { return area_; }
  double HorizontalStep() const noexcept { return horizontalStep_; }
  double VerticalStep() const noexcept { return verticalStep_; }
  bool RepeatHorizontally() const noexcept { return repeatHorizontally_; }
  bool RepeatVertically() const noexcept { return repeatVertically_; }
  double OriginX() const noexcept { return originX_; }
  double OriginY() const noexcept { return originY_; }
  const OfficeTransform& Transform() const noexcept { return transform_; }
  std::int32_t MaximumTileCount() const noexcept { return maximumTileCount_; }
  double Opacity() const noexcept { return opacity_; }
  // The cell transforms built at construction, row by row.
  const std::vector<OfficeTransform>& TileTransforms() const noexcept { return tileTransforms_; }

  // The cell transforms under another budget; cells that only touch the
  // area are not produced.
  std::vector<OfficeTransform> GetTileTransforms(std::int32_t maximumTileCount) const;

  std::shared_ptr<OfficeDrawingElement> CloneElement() const override;

 private:
  std::unique_ptr<OfficeDrawing> tile_;
  images::OfficeImageRectangle area_;
  double horizontalStep_, verticalStep_;
  bool repeatHorizontally_, repeatVertically_;
  OfficeTransform transform_;
  OfficeTransform inverse_;
  double originX_, originY_;
  std::int32_t maximumTileCount_;
  double opacity_;
  std::vector<OfficeTransform> tileTransforms_;
};

}  // namespace marlune::core::drawing
