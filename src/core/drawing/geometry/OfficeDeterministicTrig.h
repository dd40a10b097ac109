#pragma once

namespace marlune::core::drawing {

// Sine, cosine and arctangent from fixed series evaluated in a fixed order of
// additions, multiplications and divisions, so that stroke joins, caps and
// every flattened curve come out bit-identical whatever C runtime the library
// links (the runtimes' sin and cos may differ in their last bit). They agree
// with the runtime's functions to about 1e-16.
class OfficeDeterministicTrig {
 public:
  // A NaN or infinite argument gives NaN.
  static double Sin(double x) noexcept;
  static double Cos(double x) noexcept;
  // For x >= 0.
  static double Atan(double x) noexcept;
  // NaN in either gives NaN; both zero gives +0 whatever their signs.
  static double Atan2(double y, double x) noexcept;
};

}  // namespace marlune::core::drawing
