#pragma once

#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingGroup.h"
#include "core/drawing/effects/OfficeDrawingEffectGroup.h"
#include "core/drawing/effects/OfficeDrawingSoftMask.h"
#include "core/drawing/effects/OfficeDrawingTilingPattern.h"

namespace marlune::core::drawing {

// Visits the scene and every scene nested in it (group, effect group and
// mask content, pattern tiles) with an explicit stack; stops when the
// visitor answers false and returns that answer.
template <typename Visit>
bool EveryNestedScene(const OfficeDrawing& scene, Visit&& visit) {
  std::vector<const OfficeDrawing*> pending{&scene};
  while (!pending.empty()) {
    const OfficeDrawing* current = pending.back();
    pending.pop_back();
    if (!visit(*current)) return false;
    for (const auto& element : current->Elements()) {
      switch (element->Kind()) {
        case OfficeDrawingElementKind::Group:
          pending.push_back(&static_cast<const OfficeDrawingGroup&>(*element).Drawing());
          break;
        case OfficeDrawingElementKind::EffectGroup: {
          const auto& group = static_cast<const OfficeDrawingEffectGroup&>(*element);
          pending.push_back(&group.Drawing());
          if (group.SoftMask()) pending.push_back(&group.SoftMask()->Drawing());
          break;
        }
        case OfficeDrawingElementKind::TilingPattern:
          pending.push_back(&static_cast<const OfficeDrawingTilingPattern&>(*element).Tile());
          break;
        default:
          break;
      }
    }
  }
  return true;
}

}  // namespace marlune::core::drawing
