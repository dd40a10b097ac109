#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawing.h"
#include "core/drawing/OfficeDrawingGroup.h"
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

// A shape of a scene or of its nested groups, where it lands in the scene.
struct PlacedShape {
  const core::drawing::OfficeShape* Shape;
  double X;
  double Y;
  bool Clipped;  // inside a nested group
};

inline void CollectShapes(const core::drawing::OfficeDrawing& drawing, double dx, double dy, bool clipped,
                          std::vector<PlacedShape>& shapes) {
  for (const auto& element : drawing.Elements()) {
    if (const auto* shape = dynamic_cast<const core::drawing::OfficeDrawingShape*>(element.get())) {
      shapes.push_back({&shape->Shape(), shape->X() + dx, shape->Y() + dy, clipped});
    } else if (const auto* group = dynamic_cast<const core::drawing::OfficeDrawingGroup*>(element.get())) {
      CollectShapes(group->Drawing(), dx + group->X() + group->ContentOffsetX(),
                    dy + group->Y() + group->ContentOffsetY(), true, shapes);
    }
  }
}

// Every shape in paint order, nested groups flattened.
inline std::vector<PlacedShape> AllShapes(const core::drawing::OfficeDrawing& drawing) {
  std::vector<PlacedShape> shapes;
  CollectShapes(drawing, 0, 0, false, shapes);
  return shapes;
}

inline std::vector<PlacedShape> ShapesOfKind(const core::drawing::OfficeDrawing& drawing,
                                             core::drawing::OfficeShapeKind kind) {
  std::vector<PlacedShape> shapes;
  for (const PlacedShape& shape : AllShapes(drawing))
    if (shape.Shape->Kind() == kind) shapes.push_back(shape);
  return shapes;
}

// The ends of a line shape in scene coordinates, from its start.
inline std::pair<core::OfficePoint, core::OfficePoint> LineEnds(const PlacedShape& line) {
  const auto& points = line.Shape->Points();
  return {{points[0].X + line.X, points[0].Y + line.Y}, {points[1].X + line.X, points[1].Y + line.Y}};
}

// The texts of a scene and its nested groups.
inline std::vector<std::u16string> AllTexts(const core::drawing::OfficeDrawing& drawing) {
  std::vector<std::u16string> texts;
  for (const auto& element : drawing.Elements()) {
    if (const auto* text = dynamic_cast<const core::drawing::OfficeDrawingText*>(element.get())) {
      texts.push_back(text->Text());
    } else if (const auto* group = dynamic_cast<const core::drawing::OfficeDrawingGroup*>(element.get())) {
      for (std::u16string& inner : AllTexts(group->Drawing())) texts.push_back(std::move(inner));
    }
  }
  return texts;
}

}  // namespace marlune::charts::testing
