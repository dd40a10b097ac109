#pragma once

#include <optional>

namespace marlune::core::text {

// How a stop's leader text is drawn when it differs from the text around
// it: its font size in points, or none to take the text's. It follows the
// scale of the text it fills. Nothing in this system creates one.
class OfficeTextTabLeaderStyle {
 public:
  explicit OfficeTextTabLeaderStyle(std::optional<double> fontSize = std::nullopt) : fontSize_(fontSize) {}

  const std::optional<double>& FontSize() const noexcept { return fontSize_; }
  OfficeTextTabLeaderStyle Scale(double factor) const {
    return OfficeTextTabLeaderStyle(fontSize_ ? std::optional<double>(*fontSize_ * factor) : std::nullopt);
  }

 private:
  std::optional<double> fontSize_;
};

}  // namespace marlune::core::text
