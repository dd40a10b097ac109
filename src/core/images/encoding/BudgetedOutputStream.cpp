/*
 * Appends bytes to the in-memory output only after the output limit, the working-set limit and the
 * shared export budget have been consulted.
 */
#include "core/images/encoding/BudgetedOutputStream.h"

#include "core/Errors.h"
#include "core/images/raster/OfficeRasterGuards.h"

namespace marlune::core::images {

void BudgetedOutputStream::Write(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  const auto length = static_cast<std::int64_t>(bytes_.size() + bytes.size());
  OfficeRasterGuards::EnsureOutputBytes("Encoded image output exceeds the managed image limit.", length);
  std::int64_t working = 0;
  if (__builtin_add_overflow(retainedBytes_, length + 24, &working) ||
      working > OfficeRasterGuards::kWorkingSetLimit)
    throw ArgumentError("Encoded image output exceeds the managed image working-set limit.");
  // Reserved after both limit checks, so a write they refuse takes nothing from the budget.
  budget_.Reserve(static_cast<std::int64_t>(bytes.size()));
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

}  // namespace marlune::core::images
