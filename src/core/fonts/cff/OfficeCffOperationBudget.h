#pragma once

#include <cstdint>

namespace marlune::core::fonts {

// A count of CFF charstring operations that outline extraction may still
// run. Whoever hands one to a canvas or a prepared shaping shares it: every
// CFF glyph outlined through them is charged, so a font whose programs run
// long (deep subroutine chains) is refused instead of stalling the work. Not
// thread-safe: a budget belongs to one thread of work.
class OfficeCffOperationBudget {
 public:
  static constexpr std::int64_t kDefaultLimit = 1'000'000;

  // A negative limit is an ArgumentOutOfRangeError ("limit").
  explicit OfficeCffOperationBudget(std::int64_t limit = kDefaultLimit);

  std::int64_t Limit() const noexcept { return limit_; }
  std::int64_t Used() const noexcept { return used_; }
  // Spends the operations; more than the limit in all raises
  // InvalidDataError and leaves the budget exhausted.
  void Charge(std::int64_t operations);

 private:
  std::int64_t limit_;
  std::int64_t used_ = 0;
};

}  // namespace marlune::core::fonts
