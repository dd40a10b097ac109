/*
 * Works out which cells of a repeated tile meet an area and gives each one a transform. The area
 * is mapped back through the inverse transform, so the cell search runs in the pattern's own
 * upright coordinates, one axis at a time. The constructor validates, inverts the transform,
 * copies the tile and only then lists the cells, since the listing reads all of these. The cell
 * count is checked against the budget before memory is reserved.
 */
#include "core/drawing/effects/OfficeDrawingTilingPattern.h"

#include <algorithm>
#include <cmath>

#include "core/Errors.h"
#include "core/drawing/OfficeDrawing.h"
#include "core/math/SaturatingConversion.h"

namespace marlune::core::drawing {
namespace {

constexpr const char* kDefaultText = "Specified argument was out of the range of valid values.";

// The first and last cell index of one axis, or none.
struct CellRange {
  // The defaults, with Last below First, stand for an empty range.
  std::int64_t First = 0;
  std::int64_t Last = -1;
  // Saturates: a range too long to count counts as the largest value.
  std::uint64_t Count() const noexcept {
    if (Last < First) return 0;
    // Unsigned subtraction cannot overflow even when the ends are the extreme 64-bit values, where
    // adding 1 would wrap to 0. For -1 to 2 it gives 3, so 4 cells.
    const std::uint64_t span = static_cast<std::uint64_t>(Last) - static_cast<std::uint64_t>(First);
    return span == UINT64_MAX ? UINT64_MAX : span + 1;
  }
};

// Finds the cells that overlap min to max by more than an edge. With origin 0, tile 30, step 40
// and the range 0 to 100, first is floor(-0.75) + 1 = 0 and last is ceil(2.5) - 1 = 2, so the
// cells start at 0, 40 and 80. If max were 80, last would be 1, as the cell at 80 would only
// touch.
CellRange Cells(bool repeat, double min, double max, double origin, double tileSize, double step) {
  if (repeat) {
    // A huge area or a tiny step saturates; the count then refuses the pattern.
    const double first = std::floor((min - origin - tileSize) / step) + 1;
    const double last = std::ceil((max - origin) / step) - 1;
    // NaN, as from infinity minus infinity, has no place in an integer range and counts as no
    // cells.
    if (std::isnan(first) || std::isnan(last)) return {};
    return {math::SaturatingToInt64(first), math::SaturatingToInt64(last)};
  }
  // Without repetition only cell 0 exists, and the strict comparisons drop it when it merely
  // touches the range.
  if (origin < max && min < origin + tileSize) return {0, 0};
  return {};
}

}  // namespace

OfficeDrawingTilingPattern::OfficeDrawingTilingPattern(const OfficeDrawing& tile,
                                                       const images::OfficeImageRectangle& area,
                                                       double horizontalStep, double verticalStep,
                                                       bool repeatHorizontally, bool repeatVertically,
                                                       std::optional<OfficeTransform> transform,
                                                       double originX, double originY,
                                                       std::int32_t maximumTileCount, double opacity)
    : OfficeDrawingElement(OfficeDrawingElementKind::TilingPattern),
      area_(area),
      horizontalStep_(std::fabs(horizontalStep)),
      verticalStep_(std::fabs(verticalStep)),
      repeatHorizontally_(repeatHorizontally),
      repeatVertically_(repeatVertically),
      transform_(transform.value_or(OfficeTransform())),
      originX_(originX),
      originY_(originY),
      maximumTileCount_(maximumTileCount),
      opacity_(opacity) {
  if (tile.Width() <= 0 || tile.Height() <= 0)
    throw ArgumentError("Pattern tile dimensions must be positive.", "tile");
  // Written as a negated > so that NaN is refused too.
  if (!(area.Width > 0) || !(area.Height > 0)) {
    throw ArgumentOutOfRangeError("area", "Pattern area dimensions must be positive.");
  }
  // The raw arguments are tested here; the members already hold absolute values. A zero step would
  // lead to a division by zero in Cells.
  for (auto [value, name] :
       {std::pair{horizontalStep, "horizontalStep"}, std::pair{verticalStep, "verticalStep"}}) {
    if (!std::isfinite(value)) throw ArgumentOutOfRangeError(name, kDefaultText);
    if (value == 0) throw ArgumentOutOfRangeError(name, "Pattern steps must be non-zero.");
  }
  if (!std::isfinite(originX)) throw ArgumentOutOfRangeError("originX", kDefaultText);
  if (!std::isfinite(originY)) throw ArgumentOutOfRangeError("originY", kDefaultText);
  if (maximumTileCount <= 0) throw ArgumentOutOfRangeError("maximumTileCount", kDefaultText);
  if (!std::isfinite(opacity) || opacity < 0 || opacity > 1)
    throw ArgumentOutOfRangeError("opacity", kDefaultText);
  // Besides testing the transform, this fills inverse_, which GetTileTransforms needs.
  if (!transform_.TryInvert(inverse_))
    throw ArgumentError("Pattern transform must be invertible.", "transform");
  // The tile must be in place before the next call, which reads its width and height.
  tile_ = tile.Clone();
  tileTransforms_ = GetTileTransforms(maximumTileCount);
}

OfficeDrawingTilingPattern::~OfficeDrawingTilingPattern() = default;

std::vector<OfficeTransform> OfficeDrawingTilingPattern::GetTileTransforms(
    std::int32_t maximumTileCount) const {
  if (maximumTileCount <= 0) throw ArgumentOutOfRangeError("maximumTileCount", kDefaultText);
  // For a rotated or skewed transform this box is larger than the area itself, so a few listed
  // cells may lie outside the area.
  const OfficeTransform::Bounds box =
      inverse_.TransformRectangleBounds(area_.X, area_.Y, area_.Width, area_.Height);
  const CellRange columns =
      Cells(repeatHorizontally_, box.minX, box.maxX, originX_, tile_->Width(), horizontalStep_);
  const CellRange rows =
      Cells(repeatVertically_, box.minY, box.maxY, originY_, tile_->Height(), verticalStep_);
  const std::uint64_t across = columns.Count();
  const std::uint64_t down = rows.Count();
  // The division tests for overflow before multiplying, and the zero test before it keeps down
  // from being a zero divisor. A saturated count is above any 32-bit budget.
  const std::uint64_t count = across == 0 || down == 0     ? 0
                              : across > UINT64_MAX / down ? UINT64_MAX
                                                           : across * down;
  if (count > static_cast<std::uint64_t>(maximumTileCount)) {
    throw InvalidOperationError("Vector pattern exceeds the configured tile-count limit.");
  }
  std::vector<OfficeTransform> transforms;
  transforms.reserve(static_cast<std::size_t>(count));
  // The count test matters when there are rows but no columns: the outer loop could otherwise run
  // through a huge row range and produce nothing.
  for (std::int64_t j = rows.First; count != 0 && j <= rows.Last; ++j) {
    for (std::int64_t k = columns.First; k <= columns.Last; ++k) {
      // The cell offset applies first and the pattern transform second, so steps are measured in
      // pattern space. With origin 5 and step 40, column 2 is moved by 85 before the transform.
      transforms.push_back(OfficeTransform::Translate(originX_ + static_cast<double>(k) * horizontalStep_,
                                                      originY_ + static_cast<double>(j) * verticalStep_)
                               .Then(transform_));
    }
  }
  return transforms;
}

// Going through the constructor clones the tile and computes the cells again. The stored values
// have passed its checks once, and the steps are already positive.
std::shared_ptr<OfficeDrawingElement> OfficeDrawingTilingPattern::CloneElement() const {
  return std::make_shared<OfficeDrawingTilingPattern>(*tile_, area_, horizontalStep_, verticalStep_,
                                                      repeatHorizontally_, repeatVertically_, transform_,
                                                      originX_, originY_, maximumTileCount_, opacity_);
}

}  // namespace marlune::core::drawing
