/*
 * Does the size arithmetic behind the raster limits without letting it overflow. One byte-count
 * test and one pixel-count test carry the rules, and the Ensure functions wrap them, differing in
 * the error type they throw and in whether zero is allowed.
 */
#include "core/images/raster/OfficeRasterGuards.h"

#include "core/Errors.h"

namespace marlune::core::images::OfficeRasterGuards {
namespace {

constexpr std::int64_t kBelowTwoToThe31 = 2'147'483'647;

// Zero is refused and exactly 134,217,728 is accepted.
bool IsByteCountWithinLimits(std::int64_t count) noexcept {
  return count > 0 && count <= kMaximumEncodedBytes;
}

}  // namespace

bool IsEncodedPayloadWithinLimits(std::int64_t length) noexcept {
  return IsByteCountWithinLimits(length);
}

// Only the upper limit is tested, so a length of zero passes here although
// IsEncodedPayloadWithinLimits refuses it.
void EnsurePayloadWithinLimits(std::int64_t length, const std::string& message) {
  // Compared as unsigned, so a negative length fails too.
  if (static_cast<std::uint64_t>(length) > static_cast<std::uint64_t>(kMaximumEncodedBytes))
    throw InvalidDataError(message);
}

bool TryEnsurePixelCount(std::int64_t width, std::int64_t height, std::int64_t& count, std::int64_t maximum) {
  count = 0;
  if (width <= 0 || height <= 0 || width > kBelowTwoToThe31 || height > kBelowTwoToThe31) return false;
  // Both sides are at most 2^31 - 1 by now, so the product stays below 2^62 and cannot overflow.
  // With a maximum of 50,000,000, 10,000 x 5,000 just passes and 10,000 x 5,001 fails.
  const std::int64_t product = width * height;
  if (product > kBelowTwoToThe31 || (maximum > 0 && product > maximum)) return false;
  count = product;
  return true;
}

void EnsurePixelCount(std::int64_t width, std::int64_t height, const std::string& message) {
  std::int64_t count = 0;
  if (!TryEnsurePixelCount(width, height, count, kMaximumPixels)) throw InvalidDataError(message);
}

void EnsureByteCount(const std::string& message, std::int64_t count) {
  if (!IsByteCountWithinLimits(count)) throw InvalidDataError(message);
}

std::int64_t EnsureArrayLength(std::int64_t elementSize, std::int64_t& runningTotal,
                               const std::string& message, std::int64_t count) {
  if (count <= 0 || count > kBelowTwoToThe31) throw InvalidDataError(message);
  std::int64_t bytes = 0;
  std::int64_t total = 0;
  // Both steps are overflow-checked before the comparison, since a wrapped sum could look small
  // enough to pass.
  if (__builtin_mul_overflow(elementSize, count, &bytes) ||
      __builtin_add_overflow(runningTotal, bytes, &total) || total > kWorkingSetLimit)
    throw InvalidDataError(message);
  // The total is changed only on success. A total of 500 with 1,000 elements of 4 bytes becomes
  // 4,500.
  runningTotal = total;
  return count;
}

void EnsureOutputPixels(std::int64_t width, std::int64_t height, const std::string& message) {
  std::int64_t count = 0;
  if (!TryEnsurePixelCount(width, height, count, kMaximumPixels)) throw ArgumentError(message);
}

void EnsureOutputBytes(const std::string& message, std::int64_t count) {
  if (!IsByteCountWithinLimits(count)) throw ArgumentError(message);
}

}  // namespace marlune::core::images::OfficeRasterGuards
