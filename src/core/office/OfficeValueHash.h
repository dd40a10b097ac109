#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace marlune::core {

// Value equality and stable hash codes of the office value types, so that
// caches keyed by these values behave the same on every platform.

// Equal by value, where NaN equals NaN and +0 equals −0.
inline bool SameDouble(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// The low half of the bit pattern XOR the high half; both zeros hash to 0 and
// every NaN to 0x7FF00000.
inline std::int32_t HashDouble(double value) noexcept {
  if (value == 0.0) return 0;
  if (std::isnan(value)) return 2146435072;
  const auto bits = std::bit_cast<std::uint64_t>(value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

// hash·397 XOR next, wrapping in 32 bits.
inline std::int32_t CombineHash(std::int32_t hash, std::int32_t next) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash) * 397u ^
                                   static_cast<std::uint32_t>(next));
}

// The seed of a record's hash, from its type's name (32-bit FNV-1a), so that
// records of two types with equal members hash apart.
constexpr std::int32_t HashRecordType(std::string_view name) noexcept {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<std::int32_t>(hash);
}

// The std::hash of a value record: its GetHashCode.
template <typename Record>
struct OfficeRecordHash {
  std::size_t operator()(const Record& record) const noexcept {
    return static_cast<std::uint32_t>(record.GetHashCode());
  }
};

}  // namespace marlune::core
