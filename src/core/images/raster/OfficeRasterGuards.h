#pragma once

#include <cstdint>
#include <string>

namespace marlune::core::images {

// The size guards every codec applies before it allocates: encoded payloads
// up to 128 MiB, pictures of at most 50,000,000 pixels (and below 2^31),
// working sets up to 256 MiB. Input failures are invalid-data errors, output
// failures argument errors, each with the caller's message.
namespace OfficeRasterGuards {

inline constexpr std::int64_t kMaximumEncodedBytes = 134'217'728;
inline constexpr std::int64_t kMaximumPixels = 50'000'000;
inline constexpr std::int64_t kWorkingSetLimit = 268'435'456;

bool IsEncodedPayloadWithinLimits(std::int64_t length) noexcept;
void EnsurePayloadWithinLimits(std::int64_t length, const std::string& message);
// Both sides positive, the product below 2^31 and, when maximum is above 0,
// at most maximum. False with count 0 otherwise.
bool TryEnsurePixelCount(std::int64_t width, std::int64_t height, std::int64_t& count, std::int64_t maximum);
void EnsurePixelCount(std::int64_t width, std::int64_t height, const std::string& message);
void EnsureByteCount(const std::string& message, std::int64_t count);
// 0 < count < 2^31, and the running total grown by elementSize x count stays
// within the working-set limit; returns the count.
std::int64_t EnsureArrayLength(std::int64_t elementSize, std::int64_t& runningTotal,
                               const std::string& message, std::int64_t count);
void EnsureOutputPixels(std::int64_t width, std::int64_t height, const std::string& message);
void EnsureOutputBytes(const std::string& message, std::int64_t count);

}  // namespace OfficeRasterGuards
}  // namespace marlune::core::images
