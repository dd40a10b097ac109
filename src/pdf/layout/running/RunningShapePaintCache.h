#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/office/OfficeValueHash.h"
#include "pdf/model/running/PdfHeaderFooterShape.h"

namespace marlune::pdf::PdfWriter {

// One measured paint rectangle of a header or footer shape, relative to its
// box's bottom-left corner: "shape" for the shape, "marker" for a line-end
// marker. Equal member by member, NaN equal to NaN.
struct RunningPaintBounds {
  std::string Kind;
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;

  friend bool operator==(const RunningPaintBounds& a, const RunningPaintBounds& b) noexcept;
  std::int32_t GetHashCode() const noexcept;
  // "RunningPaintBounds { Kind = shape, X = 0, Y = -1, Width = 20, Height = 2 }".
  std::string ToString() const;
};

// Everything measured for one header or footer shape: its paint rectangles
// and the messages of what could not be measured (each naming the
// "Running" region). Equal when both lists are.
struct RunningShapePaint {
  std::vector<RunningPaintBounds> Bounds;
  std::vector<std::string> UnmeasuredMessages;

  friend bool operator==(const RunningShapePaint& a, const RunningShapePaint& b) = default;
  std::int32_t GetHashCode() const noexcept;
  // "RunningShapePaint { Bounds = [RunningPaintBounds { ... }], UnmeasuredMessages = [...] }".
  std::string ToString() const;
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

template <>
struct std::hash<marlune::pdf::PdfWriter::RunningPaintBounds>
    : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::pdf::PdfWriter::RunningShapePaint>
    : marlune::core::GetHashCodeHasher {};
