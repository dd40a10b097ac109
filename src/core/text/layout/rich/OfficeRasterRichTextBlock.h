#pragma once

#include <array>
#include <vector>

#include "core/CancellationToken.h"
#include "core/drawing/OfficeFillRule.h"
#include "core/office/OfficePoint.h"
#include "core/office/colors/OfficeColor.h"
#include "core/text/canvas/OfficePreparedTextShaping.h"
#include "core/text/layout/OfficeRasterTextBlock.h"
#include "core/text/layout/rich/OfficeRichTextBlockLayout.h"
#include "core/text/layout/rich/OfficeRichTextMeasurement.h"
#include "core/text/layout/tabs/OfficeTextTabLineLeaderPaint.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"

namespace marlune::core::text {

// The rest of a raster canvas's drawing side that rich text blocks need:
// the measurement the block was laid out with, text drawn with explicit
// features, filled polygons, the current prepared shaping and the
// canvas's cancellation.
class IOfficeRasterRichTextSurface : public IOfficeRasterTextSurface {
 public:
  using Contours = std::vector<std::vector<OfficePoint>>;

  virtual const OfficeRichTextMeasurement& Measurement() = 0;
  // As DrawTextLine, shaped with the features (none: the canvas's default).
  virtual void DrawTextLineWithFeatures(std::u16string_view text, const OfficeTextFeatureSettings* features,
                                        const OfficeRasterTextStyle& style, double size,
                                        OfficeTextAlignment alignment, double x, double y) = 0;
  // The underline and strikethrough a line of the width would have, without
  // its glyphs: white space stretched by justification.
  virtual void DrawTextDecorations(const OfficeRasterTextStyle& style, double size, double x, double y,
                                   double width) = 0;
  // Closed polygons filled together in one solid colour.
  virtual void FillContourPaint(const Contours& contours, const OfficeColor& color,
                                drawing::OfficeFillRule rule) = 0;
  virtual const OfficePreparedTextShaping::Prepared& PreparedShaping() = 0;
  virtual void SetPreparedShaping(OfficePreparedTextShaping::Prepared prepared) = 0;
  virtual const CancellationToken& Cancellation() = 0;
};

// Rich laid-out text drawn line by line into its frame on a raster surface:
// segment by segment with their highlights, drawn tab leaders, prepared
// shaping and scripts, justified lines token by token, everything turned
// and mirrored about the rotation centre.
class OfficeRasterRichTextBlock {
 public:
  using Quad = std::array<OfficePoint, 4>;

  // The frame is (x, y, width, height); centerBaseline centres each line's
  // glyphs in its line box.
  static void DrawRasterRichTextBlock(IOfficeRasterRichTextSurface& surface,
                                      const OfficeRichTextBlockLayout& layout, bool flipHorizontal,
                                      bool flipVertical, bool centerBaseline, double rotationCenterX,
                                      double rotationCenterY, double rotationDegrees,
                                      OfficeTextVerticalAlignment verticalAlignment,
                                      OfficeTextAlignment alignment, double height, double width, double y,
                                      double x);
  // One line's words from x with the room left over shared by the spaces
  // between them; spaces are highlighted and decorated but not drawn.
  static void DrawRasterJustifiedRichTextLine(IOfficeRasterRichTextSurface& surface,
                                              const OfficeRichTextLine& line, bool flipHorizontal,
                                              bool flipVertical, double rotationCenterX,
                                              double rotationCenterY, double rotationDegrees, double baseline,
                                              double availableWidth, double x);
  // The highlight behind a segment, its glyph box top at `top`: 1.05 × its
  // effective size high (at least 1), as wide as the segment.
  static void DrawRasterRichTextSegmentBackground(IOfficeRasterRichTextSurface& surface,
                                                  const OfficeRichTextSegment& segment, bool flipHorizontal,
                                                  bool flipVertical, double rotationCenterX,
                                                  double rotationCenterY, double rotationDegrees, double top,
                                                  double x);
  // The same for a token of the segment, as wide as given.
  static void DrawRasterRichTextSegmentTokenBackground(IOfficeRasterRichTextSurface& surface,
                                                       const OfficeRichTextSegment& segment,
                                                       bool flipHorizontal, bool flipVertical,
                                                       double rotationCenterX, double rotationCenterY,
                                                       double rotationDegrees, double top, double x,
                                                       double width);
  // The leader's polygons from the start of its tab gap at x, below the
  // baseline, filled non-zero in its colour.
  static void DrawRasterTabLineLeader(IOfficeRasterRichTextSurface& surface,
                                      const OfficeTextTabLineLeaderPaint& leaderPaint, bool flipHorizontal,
                                      bool flipVertical, double rotationCenterX, double rotationCenterY,
                                      double rotationDegrees, double baseline, double x);

  // The corners clockwise from the top left (y down).
  static Quad RectanglePoints(double height, double width, double top, double left) noexcept;
  // The rectangle's corners mirrored and turned about the centre.
  static Quad CreateTransformedTextRectangle(bool flipHorizontal, bool flipVertical, double rotationCenterX,
                                             double rotationCenterY, double rotationDegrees, double height,
                                             double width, double top, double left) noexcept;
  // Mirrored about the centre's x and y as asked, then turned about the
  // centre unless the angle is within 0.000001 of 0.
  static OfficePoint TransformTextRectanglePoint(bool flipHorizontal, bool flipVertical,
                                                 double rotationCenterX, double rotationCenterY,
                                                 double radians, double x, double y) noexcept;
};

}  // namespace marlune::core::text
