#pragma once

#include <memory>
#include <string>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingShape.h"
#include "core/drawing/OfficeDrawingText.h"

namespace marlune::charts::testing {

// The scene's element at the index as a shape or a text; null when it is
// of another kind.
inline const core::drawing::OfficeDrawingShape* ShapeAt(const core::drawing::OfficeDrawing& drawing,
                                                        std::size_t index) {
  return dynamic_cast<const core::drawing::OfficeDrawingShape*>(drawing.Elements().at(index).get());
}

inline const core::drawing::OfficeDrawingText* TextAt(const core::drawing::OfficeDrawing& drawing,
                                                      std::size_t index) {
  return dynamic_cast<const core::drawing::OfficeDrawingText*>(drawing.Elements().at(index).get());
}

}  // namespace marlune::charts::testing
