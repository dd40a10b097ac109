#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeDrawing.h"

namespace marlune::core::drawing {

enum class OfficeDrawingQualityIssueKind : std::int32_t {
  OutsideCanvas = 0,
  TextOverlap = 1,
  Unsupported = 2
};

struct OfficeDrawingQualityOptions {
  // How far, in points, an element may pass a canvas edge unreported.
  double BoundsTolerance = 0.01;
  // How much two text boxes must overlap along both axes to be reported.
  double TextOverlapTolerance = 0.01;
  bool CheckTextOverlap = true;
};

class OfficeDrawingQualityIssue {
 public:
  OfficeDrawingQualityIssue(std::string message, OfficeDrawingQualityIssueKind kind,
                            std::int32_t elementIndex,
                            std::optional<std::int32_t> relatedElementIndex = std::nullopt)
      : message_(std::move(message)),
        kind_(kind),
        elementIndex_(elementIndex),
        related_(relatedElementIndex) {}

  const std::string& Message() const noexcept { return message_; }
  OfficeDrawingQualityIssueKind Kind() const noexcept { return kind_; }
  // The top-level element of the scene the finding concerns.
  std::int32_t ElementIndex() const noexcept { return elementIndex_; }
  const std::optional<std::int32_t>& RelatedElementIndex() const noexcept { return related_; }
  // "Kind at element i[ related to element j]: message".
  std::string ToString() const;

 private:
  std::string message_;
  OfficeDrawingQualityIssueKind kind_;
  std::int32_t elementIndex_;
  std::optional<std::int32_t> related_;
};

struct OfficeDrawingQualityReport {
  std::vector<OfficeDrawingQualityIssue> Issues;
};

// Finds elements of a finished scene whose bounds leave the canvas, then text
// boxes that overlap. Elements inside effect groups are followed through the
// groups' transforms and reported under the group's index; drawing groups
// count by their frame, and the text inside them is not compared.
class OfficeDrawingQualityAnalyzer {
 public:
  static OfficeDrawingQualityReport Analyze(const OfficeDrawing& drawing,
                                            const OfficeDrawingQualityOptions& options = {});
  // The canvas is canvasWidth × canvasHeight with its origin at (offsetX, offsetY) of the scene.
  static OfficeDrawingQualityReport AnalyzeAtOffset(const OfficeDrawing& drawing,
                                                    const OfficeDrawingQualityOptions& options,
                                                    const CancellationToken& cancellation, double canvasWidth,
                                                    double canvasHeight, double offsetX, double offsetY);
};

}  // namespace marlune::core::drawing
