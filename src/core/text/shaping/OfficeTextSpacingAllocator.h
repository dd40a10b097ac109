#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/office/OfficeValueHash.h"

namespace marlune::core::text {

// Room one spacing opportunity offers at one priority: how far it may
// shrink and how far it may grow. Capacities that are not finite or are
// negative are an ArgumentOutOfRangeError naming the capacity.
class OfficeTextSpacingResource {
 public:
  OfficeTextSpacingResource(std::int32_t opportunityIndex, std::int32_t priority, double compressionCapacity,
                            double expansionCapacity);

  std::int32_t OpportunityIndex() const noexcept { return opportunityIndex_; }
  std::int32_t Priority() const noexcept { return priority_; }
  double CompressionCapacity() const noexcept { return compressionCapacity_; }
  double ExpansionCapacity() const noexcept { return expansionCapacity_; }

  // The capacity when it is finite and non-negative, else an
  // ArgumentOutOfRangeError naming the parameter.
  static double ValidateCapacity(double value, const char* parameterName);

  friend bool operator==(const OfficeTextSpacingResource&, const OfficeTextSpacingResource&) = default;
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;

 private:
  std::int32_t opportunityIndex_;
  std::int32_t priority_;
  double compressionCapacity_;
  double expansionCapacity_;
};

// The amount given to each opportunity (signed like the adjustment), their
// total and the part of the adjustment no capacity could take.
struct OfficeTextSpacingAllocation {
  std::vector<double> Amounts;
  double Total = 0;
  double Rest = 0;

  friend bool operator==(const OfficeTextSpacingAllocation&, const OfficeTextSpacingAllocation&) = default;
  std::int32_t GetHashCode() const noexcept;
  std::string ToString() const;
};

// Shares an adjustment (positive grows, negative shrinks) over opportunities:
// lower priorities are exhausted before a higher one is touched, and within
// the priority that cannot be filled the rest is shared in proportion to the
// capacities. No resource receives more than its own capacity.
// Errors: a negative count, a non-finite adjustment or a resource outside the
// opportunities are ArgumentOutOfRangeErrors; non-finite sums OverflowErrors.
class OfficeTextSpacingAllocator {
 public:
  static OfficeTextSpacingAllocation Allocate(std::int32_t opportunityCount,
                                              const std::vector<OfficeTextSpacingResource>& resources,
                                              double adjustment);
};

}  // namespace marlune::core::text

template <>
struct std::hash<marlune::core::text::OfficeTextSpacingResource> : marlune::core::GetHashCodeHasher {};
template <>
struct std::hash<marlune::core::text::OfficeTextSpacingAllocation> : marlune::core::GetHashCodeHasher {};
