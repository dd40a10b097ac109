#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/office/colors/OfficeColor.h"
#include "core/text/layout/OfficeTextAlignment.h"
#include "core/text/layout/OfficeTextBlockLayout.h"
#include "core/text/layout/OfficeTextDecoration.h"

namespace marlune::core::text {

// How every line of a plain block is drawn.
struct OfficeRasterTextStyle {
  OfficeColor Color;
  std::int32_t FontStyle = 0;  // bold 1, italic 2
  std::u16string_view FontFamily;
  bool Underline = false;
  bool Strikethrough = false;
  double RotationDegrees = 0;
  double RotationCenterX = 0;
  double RotationCenterY = 0;
  bool FlipHorizontal = false;
  bool FlipVertical = false;
  // A style other than None wins over its flag; a flag alone is a single line.
  OfficeTextDecorationStyle UnderlineStyle = OfficeTextDecorationStyle::None;
  OfficeTextDecorationStyle StrikethroughStyle = OfficeTextDecorationStyle::None;
  // None: the text colour.
  std::optional<OfficeColor> DecorationColor;

  OfficeTextDecorationStyle ResolvedUnderline() const noexcept {
    return UnderlineStyle != OfficeTextDecorationStyle::None ? UnderlineStyle
           : Underline                                       ? OfficeTextDecorationStyle::Single
                                                             : OfficeTextDecorationStyle::None;
  }
  OfficeTextDecorationStyle ResolvedStrikethrough() const noexcept {
    return StrikethroughStyle != OfficeTextDecorationStyle::None ? StrikethroughStyle
           : Strikethrough                                       ? OfficeTextDecorationStyle::Single
                                                                 : OfficeTextDecorationStyle::None;
  }
};

// The drawing side of a raster canvas that text blocks are drawn with.
class IOfficeRasterTextSurface {
 public:
  virtual ~IOfficeRasterTextSurface() = default;
  virtual double MeasureText(std::u16string_view text, std::int32_t fontStyle, std::u16string_view family,
                             double size) = 0;
  // One line whose font box starts at y, with its underline and
  // strikethrough; x is its left edge for Left and Justify, its middle for
  // Center and its right edge for Right.
  virtual void DrawTextLine(std::u16string_view text, const OfficeRasterTextStyle& style, double size,
                            OfficeTextAlignment alignment, double x, double y) = 0;
};

// Plain laid-out text drawn line by line into its frame (x, y, width,
// height) on a raster surface: aligned on the frame, each font box
// centred in its line box when asked, scripts smaller and shifted, and
// justified lines spread word by word.
class OfficeRasterTextBlock {
 public:
  static void DrawRasterTextBlock(IOfficeRasterTextSurface& surface, const OfficeTextBlockLayout& layout,
                                  double x, double y, double width, double height,
                                  const OfficeRasterTextStyle& style, OfficeTextAlignment alignment,
                                  OfficeTextVerticalAlignment verticalAlignment, bool centerInLine,
                                  OfficeTextBaseline baseline);
  // The words of one line spread over the available width from x, the
  // spaces between them not drawn; fewer than two words draw the line whole.
  static void DrawRasterJustifiedTextLine(IOfficeRasterTextSurface& surface, std::u16string_view text,
                                          const OfficeRasterTextStyle& style, double size,
                                          double availableWidth, double x, double y);
  // The text split at white space, empty pieces dropped.
  static std::vector<std::u16string_view> SplitJustifiableWords(std::u16string_view text);
};

}  // namespace marlune::core::text
