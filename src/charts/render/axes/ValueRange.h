#pragma once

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

  friend bool operator==(const ValueRange&, const ValueRange&) = default;
};

// The range of a chart without any finite value.
inline constexpr ValueRange kEmptyValueRange{};

}  // namespace marlune::charts::render
