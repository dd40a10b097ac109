#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "pdf/model/running/PdfHeaderFooterShape.h"

namespace marlune::pdf::PdfWriter {

// One measured paint rectangle of a header or footer shape, relative to its
// box's bottom-left corner: "shape" for the shape, "marker" for a line-end
// marker.
struct RunningPaintBounds {
  std::string Kind;
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
  friend bool operator==(const RunningPaintBounds&, const RunningPaintBounds&) = default;
};

// Everything measured for one header or footer shape: its paint rectangles
// and the messages of what could not be measured (each naming the
// "Running" region).
struct RunningShapePaint {
  std::vector<RunningPaintBounds> Bounds;
  std::vector<std::string> UnmeasuredMessages;
};

// The measurements of the header and footer shapes of one write, by shape,
// so that every page that repeats a shape reuses its measurement. Each
// entry holds its shape, so its address stays its identity.
class RunningShapePaintCache {
 public:
  const RunningShapePaint& Get(const std::shared_ptr<const PdfHeaderFooterShape>& shape);

 private:
  struct Entry {
    std::shared_ptr<const PdfHeaderFooterShape> Shape;
    RunningShapePaint Paint;
  };
  std::unordered_map<const PdfHeaderFooterShape*, Entry> entries_;
};

}  // namespace marlune::pdf::PdfWriter
