#pragma once

#include <cstdint>
#include <optional>

namespace marlune::core::images {

// A resolution with its unit: 0 none (the values give only the aspect),
// 1 per inch, 2 per centimetre, 3 per metre.
class OfficeImageResolution {
 public:
  // Values finite and positive (ArgumentOutOfRangeError "horizontal",
  // "vertical"), unit 0 to 3 ("unit").
  OfficeImageResolution(double horizontal, double vertical, std::int32_t unit);

  double Horizontal() const noexcept { return horizontal_; }
  double Vertical() const noexcept { return vertical_; }
  std::int32_t Unit() const noexcept { return unit_; }
  // The value in dots per inch; none without a physical unit.
  std::optional<double> ToDpi(double value) const noexcept;

 private:
  double horizontal_;
  double vertical_;
  std::int32_t unit_;
};

}  // namespace marlune::core::images
