#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/office/OfficeTransform.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::drawing::svg {

// Reads SVG numbers one after another, with white space and commas between
// them (or nothing, where the grammar allows: "1-2", "0.5.5").
class SvgNumberReader {
 public:
  explicit SvgNumberReader(std::string_view text) : text_(text) {}

  void SkipSeparators();
  bool AtEnd() const noexcept { return position_ >= text_.size(); }
  char Peek() const noexcept { return AtEnd() ? '\0' : text_[position_]; }
  void Advance() noexcept { ++position_; }
  // False (nothing consumed) when no finite number stands next.
  bool ReadNumber(double& value);
  std::string_view Rest() const noexcept { return text_.substr(position_); }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

std::string_view TrimSvg(std::string_view text) noexcept;

// Every number of a list (white space or commas between); false when a
// part is not a number.
bool ParseSvgNumberList(std::string_view text, std::vector<double>& numbers);

// Which viewport side a percentage refers to.
enum class SvgAxis { X, Y, Diagonal };

struct SvgViewport {
  double Width = 0;
  double Height = 0;
};

// A length in user units: a number, a CSS absolute unit (96 px per inch),
// em and ex against a 16 px font, or a percentage of the viewport side.
bool ParseSvgUserLength(std::string_view text, SvgAxis axis, const SvgViewport& viewport, double& value);

// A transform list; false (and the identity) at a syntax error, which
// makes SVG ignore the whole attribute.
bool ParseSvgTransformList(std::string_view text, OfficeTransform& transform);

// A colour value: #rgb, #rrggbb, rgb() and rgba() with numbers or
// percentages, and the CSS named colours (transparent included).
bool ParseSvgColor(std::string_view text, OfficeColor& color);

}  // namespace marlune::core::drawing::svg
