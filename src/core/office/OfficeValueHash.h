#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

namespace marlune::core {

// Value equality and stable hash codes of the office value types, so that
// caches keyed by these values behave the same on every platform.

// Sixty-four bits (a count, a double's pattern, a std::hash value) in 32:
// the low half XOR the high half.
inline std::int32_t FoldHash(std::uint64_t bits) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

// Equal by value, where NaN equals NaN and +0 equals −0.
inline bool SameDouble(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// The low half of the bit pattern XOR the high half; both zeros hash to 0 and
// every NaN to 0x7FF00000.
inline std::int32_t HashDouble(double value) noexcept {
  if (value == 0.0) return 0;
  if (std::isnan(value)) return 2146435072;
  return FoldHash(std::bit_cast<std::uint64_t>(value));
}

// hash·397 XOR next, wrapping in 32 bits.
inline std::int32_t CombineHash(std::int32_t hash, std::int32_t next) noexcept {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(hash) * 397u ^
                                   static_cast<std::uint32_t>(next));
}

// The std::hash of a type with a GetHashCode member, so that its values key
// unordered containers with the equality they define:
// template <> struct std::hash<T> : marlune::core::GetHashCodeHasher {};
struct GetHashCodeHasher {
  template <typename T>
  std::size_t operator()(const T& value) const noexcept(noexcept(value.GetHashCode())) {
    return static_cast<std::uint32_t>(value.GetHashCode());
  }
};

// The low half of the value XOR the high half.
inline std::int32_t HashInteger(std::int64_t value) noexcept {
  const auto bits = static_cast<std::uint64_t>(value);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits) ^ static_cast<std::uint32_t>(bits >> 32));
}

// The text's hash within this process, folded to 32 bits.
inline std::int32_t HashText(std::string_view text) noexcept {
  return HashInteger(static_cast<std::int64_t>(std::hash<std::string_view>{}(text)));
}

// A 32-bit hash code as std::hash hands it out.
inline std::size_t ToStdHash(std::int32_t hash) noexcept {
  return static_cast<std::size_t>(static_cast<std::uint32_t>(hash));
}

// The seed of a record's hash, from its type's name (32-bit FNV-1a), so that
// records of two types with equal members hash apart.
constexpr std::int32_t HashRecordType(std::string_view name) noexcept {
  std::uint32_t hash = 2166136261u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return static_cast<std::int32_t>(hash);
}

}  // namespace marlune::core
