#pragma once

#include <cstdint>

namespace marlune::core::drawing {

// The points one stroke may still produce; every charge subtracts its count.
class OfficeStrokePointBudget {
 public:
  static constexpr std::int64_t kDefaultPoints = 2'000'000;

  explicit OfficeStrokePointBudget(std::int64_t points = kDefaultPoints) noexcept : remaining_(points) {}

  // A negative charge or one beyond what is left raises
  // "Stroke projection exceeds the point limit." (NotSupportedError).
  void Charge(std::int64_t points);
  std::int64_t Remaining() const noexcept { return remaining_; }

 private:
  std::int64_t remaining_;
};

}  // namespace marlune::core::drawing
