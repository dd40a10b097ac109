#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "core/office/OfficeValueHash.h"

namespace marlune::core {

// Member-wise equality and hashing of value records whose members are
// listed once, as a tuple of references (std::tie): doubles compare as
// SameDouble (NaN equal to NaN, +0 to −0), optionals when both are absent
// or both hold equal values, every other member with its own ==.

template <typename T>
bool SameMember(const T& a, const T& b) {
  if constexpr (std::is_same_v<T, double>)
    return SameDouble(a, b);
  else
    return a == b;
}

template <typename T>
bool SameMember(const std::optional<T>& a, const std::optional<T>& b) {
  return a.has_value() == b.has_value() && (!a || SameMember(*a, *b));
}

template <typename Members>
bool SameMembers(const Members& a, const Members& b) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (SameMember(std::get<I>(a), std::get<I>(b)) && ...);
  }
  (std::make_index_sequence<std::tuple_size_v<Members>>{});
}

// One member's share of a record's hash: HashDouble for doubles, the value
// of flags, numbers and enumerators, the text's hash for text, 0 for an
// absent optional, and GetHashCode for records.
template <typename T>
std::int32_t HashMember(const T& value) noexcept {
  if constexpr (std::is_same_v<T, double>)
    return HashDouble(value);
  else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
    return HashInteger(static_cast<std::int64_t>(value));
  else if constexpr (std::is_convertible_v<const T&, std::string_view>)
    return HashText(value);
  else if constexpr (std::is_convertible_v<const T&, std::u16string_view>)
    return FoldHash(std::hash<std::u16string_view>{}(value));
  else
    return value.GetHashCode();
}

template <typename T>
std::int32_t HashMember(const std::optional<T>& value) noexcept {
  return value ? HashMember(*value) : 0;
}

// The record type's seed combined with each member's share, in order.
template <typename Members>
std::int32_t HashMembers(std::string_view recordType, const Members& members) noexcept {
  return std::apply(
      [&](const auto&... member) {
        std::int32_t hash = HashRecordType(recordType);
        ((hash = CombineHash(hash, HashMember(member))), ...);
        return hash;
      },
      members);
}

}  // namespace marlune::core
