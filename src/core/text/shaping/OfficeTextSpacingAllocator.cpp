/*
 * Distributes a signed spacing adjustment over numbered opportunities, priority by priority.
 * Allocate first checks its input, then groups the resources by priority while summing their
 * capacities, and finally walks the groups in ascending order until the adjustment is used up or
 * the room runs out. The work is done on the absolute amount, and the sign is put back as each
 * share is added. The resource and allocation types are plain values with hashing and text output.
 */
#include "core/text/shaping/OfficeTextSpacingAllocator.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>

#include "core/Errors.h"
#include "core/text/RecordText.h"

namespace marlune::core::text {

namespace {

// Holds pointers into the caller's resource vector, so a group must not outlive the Allocate call.
struct Group {
  std::vector<const OfficeTextSpacingResource*> Resources;
  double Compression = 0;
  double Expansion = 0;
};

double CapacityOf(const OfficeTextSpacingResource& resource, bool expanding) noexcept {
  return expanding ? resource.ExpansionCapacity() : resource.CompressionCapacity();
}

}  // namespace

// The finite test comes first in effect for NaN, which would slip through value < 0 alone.
double OfficeTextSpacingResource::ValidateCapacity(double value, const char* parameterName) {
  if (!std::isfinite(value) || value < 0)
    throw ArgumentOutOfRangeError(parameterName, "A spacing capacity must be finite and non-negative.");
  return value;
}

OfficeTextSpacingResource::OfficeTextSpacingResource(std::int32_t opportunityIndex, std::int32_t priority,
                                                     double compressionCapacity, double expansionCapacity)
    : opportunityIndex_(opportunityIndex),
      priority_(priority),
      compressionCapacity_(ValidateCapacity(compressionCapacity, "compressionCapacity")),
      expansionCapacity_(ValidateCapacity(expansionCapacity, "expansionCapacity")) {}

std::int32_t OfficeTextSpacingResource::GetHashCode() const noexcept {
  std::int32_t hash = HashRecordType("OfficeTextSpacingResource");
  hash = CombineHash(hash, opportunityIndex_);
  hash = CombineHash(hash, priority_);
  hash = CombineHash(hash, HashDouble(compressionCapacity_));
  return CombineHash(hash, HashDouble(expansionCapacity_));
}

std::string OfficeTextSpacingResource::ToString() const {
  return RecordText("OfficeTextSpacingResource")
      .Add("OpportunityIndex", opportunityIndex_)
      .Add("Priority", priority_)
      .Add("CompressionCapacity", compressionCapacity_)
      .Add("ExpansionCapacity", expansionCapacity_)
      .Finish();
}

// The element count goes into the hash ahead of the amounts, so the length of the list counts as
// well as its contents.
std::int32_t OfficeTextSpacingAllocation::GetHashCode() const noexcept {
  std::int32_t hash =
      CombineHash(HashRecordType("OfficeTextSpacingAllocation"), static_cast<std::int32_t>(Amounts.size()));
  for (double amount : Amounts) hash = CombineHash(hash, HashDouble(amount));
  hash = CombineHash(hash, HashDouble(Total));
  return CombineHash(hash, HashDouble(Rest));
}

std::string OfficeTextSpacingAllocation::ToString() const {
  return RecordText("OfficeTextSpacingAllocation")
      .List("Amounts", Amounts, RecordText::NumberText)
      .Add("Total", Total)
      .Add("Rest", Rest)
      .Finish();
}

OfficeTextSpacingAllocation OfficeTextSpacingAllocator::Allocate(
    std::int32_t opportunityCount, const std::vector<OfficeTextSpacingResource>& resources,
    double adjustment) {
  if (opportunityCount < 0)
    throw ArgumentOutOfRangeError("opportunityCount", "The spacing opportunity count must not be negative.");
  if (!std::isfinite(adjustment))
    throw ArgumentOutOfRangeError("adjustment", "The spacing adjustment must be finite.");
  // This runs before any amount is written, since the indexing in give has no test of its own.
  // With a count of 0, even one resource is an error.
  for (const auto& resource : resources)
    if (resource.OpportunityIndex() < 0 || resource.OpportunityIndex() >= opportunityCount)
      throw ArgumentOutOfRangeError("resources", "A spacing opportunity is outside the result.");

  // Ascending priority, insertion order within a priority.
  std::map<std::int32_t, Group> groups;
  double totalCompression = 0;
  double totalExpansion = 0;
  for (const auto& resource : resources) {
    Group& group = groups[resource.Priority()];
    group.Resources.push_back(&resource);
    group.Compression += resource.CompressionCapacity();
    group.Expansion += resource.ExpansionCapacity();
    totalCompression += resource.CompressionCapacity();
    totalExpansion += resource.ExpansionCapacity();
    // Finite capacities can still add up to infinity, as two of 1e308 do. Both directions are
    // tested, including the one this adjustment does not use.
    if (!std::isfinite(group.Compression) || !std::isfinite(group.Expansion) ||
        !std::isfinite(totalCompression) || !std::isfinite(totalExpansion))
      throw OverflowError("The spacing resource capacity total is not finite.");
  }

  OfficeTextSpacingAllocation allocation;
  allocation.Amounts.assign(static_cast<std::size_t>(opportunityCount), 0.0);
  const bool expanding = adjustment >= 0;
  const double sign = expanding ? 1.0 : -1.0;
  const double totalCapacity = expanding ? totalExpansion : totalCompression;
  auto give = [&](const OfficeTextSpacingResource& resource, double share) {
    double& amount = allocation.Amounts[static_cast<std::size_t>(resource.OpportunityIndex())];
    // Added, not assigned: several resources may name the same opportunity, at one priority or at
    // different ones.
    amount += sign * share;
    if (!std::isfinite(amount)) throw OverflowError("An allocated spacing opportunity is not finite.");
  };

  if (adjustment != 0 && totalCapacity != 0) {
    double remaining = std::fabs(adjustment);
    for (const auto& [priority, group] : groups) {
      const double capacity = expanding ? group.Expansion : group.Compression;
      if (capacity == 0) continue;
      // The whole group fits, so each resource gets its exact capacity without a division. An
      // adjustment of 5 against a first group of 3 leaves 2 for the next priority.
      if (capacity <= remaining) {
        for (const auto* resource : group.Resources) give(*resource, CapacityOf(*resource, expanding));
        remaining -= capacity;
        if (remaining <= 0) break;
        continue;
      }
      // Each share is taken from what is still unshared, so rounding errors do not pile up. With 2
      // remaining and capacities 1 and 3, the first gets 1 / 4 × 2 = 0.5, leaving 1.5 and a
      // capacity of 3; the second then takes all 1.5.
      double left = capacity;
      for (const auto* resource : group.Resources) {
        const double r = CapacityOf(*resource, expanding);
        if (!(r > 0)) continue;
        // Taking the remainder when r >= left also avoids dividing by a left that has come down to
        // 0. The minimum below keeps rounding from pushing a share over the capacity or the
        // remainder.
        double share = r >= left ? remaining : r / left * remaining;
        share = std::min({share, r, remaining});
        give(*resource, share);
        remaining -= share;
        left = std::max(0.0, left - r);
      }
      // This group had more room than was needed, so higher priority numbers get nothing.
      break;
    }
  }

  // Summed from the stored amounts, so that Total and Rest describe what was really handed out. An
  // adjustment of -5 against a compression capacity of 3 gives Total -3 and Rest -2.
  for (double amount : allocation.Amounts) allocation.Total += amount;
  if (!std::isfinite(allocation.Total)) throw OverflowError("The allocated spacing total is not finite.");
  allocation.Rest = adjustment - allocation.Total;
  return allocation;
}

}  // namespace marlune::core::text
