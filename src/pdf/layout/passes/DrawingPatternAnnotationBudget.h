#pragma once

#include <cstdint>

namespace marlune::pdf {

// The tiles that pattern link expansion reserves, counted over every pass
// of one layout against one limit; never reset between passes.
class DrawingPatternAnnotationBudget {
 public:
  explicit DrawingPatternAnnotationBudget(std::int32_t limit = 0) noexcept : limit_(limit) {}

  // Adds tiles × links; a total beyond the limit (or one that does not fit
  // 64 bits) is an InvalidOperationError and leaves the count unchanged.
  void Reserve(std::int64_t tiles, std::int64_t links);

  // The limit grows to the largest tile count a pattern painted so far
  // allows; it never shrinks.
  void RaiseLimit(std::int32_t limit) noexcept {
    if (limit > limit_) limit_ = limit;
  }

  std::int64_t Count() const noexcept { return count_; }
  std::int32_t Limit() const noexcept { return limit_; }

 private:
  std::int64_t count_ = 0;
  std::int32_t limit_;
};

}  // namespace marlune::pdf
