#pragma once

#include <optional>
#include <pugixml.hpp>

#include "core/office/OfficeLength.h"

namespace marlune::word {

// The line spacing of a w:spacing element: a multiple of single spacing
// (rule 0, auto) or a physical height (rule 1 exact, 2 at least).
class WordLineSpacing {
 public:
  static std::optional<WordLineSpacing> Read(pugi::xml_node spacing);
  // ArgumentOutOfRangeError ("value") outside 0 to 2,147,483,647 / 240.
  static WordLineSpacing Multiple(double multiple);
  // ArgumentOutOfRangeError ("height") when negative or beyond 32-bit twips.
  static WordLineSpacing Physical(int rule, core::OfficeLength height);

  int Rule() const noexcept { return rule_; }
  std::optional<double> MultipleValue() const noexcept;
  std::optional<core::OfficeLength> Height() const noexcept;

  friend bool operator==(const WordLineSpacing&, const WordLineSpacing&) = default;

 private:
  WordLineSpacing(double multiple, core::OfficeLength height, int rule) noexcept
      : multiple_(multiple), height_(height), rule_(rule) {}
  double multiple_;
  core::OfficeLength height_;
  int rule_;
};

}  // namespace marlune::word
