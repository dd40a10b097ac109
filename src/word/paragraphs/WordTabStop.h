#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "core/office/OfficeLength.h"
#include "word/paragraphs/WordValueEnums.h"

namespace marlune::word {

// One w:tab of a paragraph's w:tabs. Two tab stops are equal when their
// alignment, leader and position are.
class WordTabStop {
 public:
  explicit WordTabStop(pugi::xml_node tab) noexcept : tab_(tab) {}

  pugi::xml_node Element() const noexcept { return tab_; }
  // w:val, "left" when absent (a present empty value reads as "clear").
  WordTabAlignment Alignment() const;
  // w:leader, "none" when absent.
  WordTabLeader Leader() const;
  // w:pos in twips, 0 when absent.
  core::OfficeLength Position() const;

  std::int32_t GetHashCode() const;
  friend bool operator==(const WordTabStop& a, const WordTabStop& b);

 private:
  pugi::xml_node tab_;
};

}  // namespace marlune::word
