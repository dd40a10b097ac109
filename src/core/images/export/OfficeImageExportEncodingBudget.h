#pragma once

#include <atomic>
#include <cstdint>

namespace marlune::core::images {

// The encoded bytes an export batch may still write, shared by its
// encoders: reservations are lock-free, never lose an update, and one that
// would pass the maximum leaves the total unchanged.
class OfficeImageExportEncodingBudget {
 public:
  static constexpr const char* kLimitName = "MaximumTotalEncodedBytes";

  // The maximum must be positive (ArgumentOutOfRangeError "maximumBytes").
  explicit OfficeImageExportEncodingBudget(std::int64_t maximumBytes);

  std::int64_t MaximumBytes() const noexcept { return maximum_; }
  std::int64_t RemainingBytes() const noexcept { return maximum_ - reserved_.load(); }
  // Adds the count (saturating) to the reserved total; past the maximum an
  // OfficeImageExportBatchLimitException naming MaximumTotalEncodedBytes. A
  // negative count is an ArgumentOutOfRangeError ("byteCount").
  void Reserve(std::int64_t byteCount);

 private:
  std::int64_t maximum_;
  std::atomic<std::int64_t> reserved_{0};
};

}  // namespace marlune::core::images
