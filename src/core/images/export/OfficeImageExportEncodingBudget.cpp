/*
 * Counts reserved bytes with a compare-and-swap loop, so threads can share one maximum without a
 * lock.
 */
#include "core/images/export/OfficeImageExportEncodingBudget.h"

#include <limits>

#include "core/Errors.h"
#include "core/images/export/OfficeImageExportErrors.h"

namespace marlune::core::images {
namespace {

constexpr const char* kOutOfRange = "Specified argument was out of the range of valid values.";

}  // namespace

OfficeImageExportEncodingBudget::OfficeImageExportEncodingBudget(std::int64_t maximumBytes)
    : maximum_(maximumBytes) {
  if (maximumBytes <= 0) throw ArgumentOutOfRangeError("maximumBytes", kOutOfRange);
}

void OfficeImageExportEncodingBudget::Reserve(std::int64_t byteCount) {
  if (byteCount < 0) throw ArgumentOutOfRangeError("byteCount", kOutOfRange);
  if (byteCount == 0) return;
  std::int64_t reserved = reserved_.load();
  for (;;) {
    std::int64_t total = 0;
    if (__builtin_add_overflow(reserved, byteCount, &total)) total = std::numeric_limits<std::int64_t>::max();
    if (total > maximum_) throw OfficeImageExportBatchLimitException(kLimitName, maximum_, total);
    // A failed exchange reloads reserved, so the limit is tested again against the new total. With
    // 60 of 100 reserved and two callers asking for 30, one reaches 90; the other then computes
    // 120 and throws.
    if (reserved_.compare_exchange_weak(reserved, total)) return;
  }
}

}  // namespace marlune::core::images
