#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/drawing/effects/OfficeBlurredShapeEffect.h"
#include "pdf/layout/passes/LayoutContext.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::pdf {

// The blurred pictures of one layout pass, one per coverage plane and
// colour: equal silhouettes share their plane, so repeated shadows share one
// image object. Each entry keeps its plane alive, so its address stays its
// identity.
class BlurredEffectImages {
 public:
  using Plane = std::shared_ptr<const std::vector<std::uint8_t>>;
  const PreparedImage* Find(const Plane& plane, std::uint32_t rgb) const;
  const PreparedImage& Add(const Plane& plane, std::uint32_t rgb, PreparedImage image);

 private:
  struct Entry {
    Plane KeptPlane;
    PreparedImage Image;
  };
  std::map<std::pair<const void*, std::uint32_t>, Entry> entries_;
};

// A blurred shadow or glow of a shape whose box has its bottom-left corner
// at (x, y): the silhouette's blurred coverage as a picture in the effect's
// colour and opacity, laid under the shape's transform and clip. Nothing
// under a transform that collapses it.
void DrawBlurredShapeEffectAt(LayoutContext& context, const core::drawing::OfficeBlurredShapeEffect& effect,
                              double x, double y, double shapeHeight);

}  // namespace marlune::pdf
