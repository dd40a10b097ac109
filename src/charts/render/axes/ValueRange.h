#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "core/office/OfficeRecordValues.h"

namespace marlune::charts::render {

// A numeric axis range with its major step. IsFixed keeps the ends from being
// padded; IsResolved marks a range whose explicit and nice scale are applied.
struct ValueRange {
  double Minimum = 0;
  double Maximum = 1;
  bool HasStep = false;
  double Step = 0;
  bool IsFixed = false;
  bool IsResolved = false;

  ValueRange AsFixed() const noexcept {
    ValueRange copy = *this;
    copy.IsFixed = true;
    return copy;
  }

 private:
  // The members that equality, the hash and the text form go through, in order.
  auto Members() const noexcept { return std::tie(Minimum, Maximum, HasStep, Step, IsFixed, IsResolved); }

 public:
  // Equal member by member; a NaN end (a union of ranges propagates one)
  // equals NaN.
  friend bool operator==(const ValueRange& a, const ValueRange& b) noexcept {
    return core::SameMembers(a.Members(), b.Members());
  }
  std::int32_t GetHashCode() const noexcept { return core::HashMembers("ValueRange", Members()); }
  // "ValueRange { Minimum = 0, Maximum = 1, HasStep = False, ... }".
  std::string ToString() const;
};

// The range of a chart without any finite value.
inline constexpr ValueRange kEmptyValueRange{};

}  // namespace marlune::charts::render

template <>
struct std::hash<marlune::charts::render::ValueRange> : marlune::core::GetHashCodeHasher {};
