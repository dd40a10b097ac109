#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/office/OfficeLength.h"
#include "core/office/OfficeValueHash.h"
#include "word/paragraphs/values/WordValueEnums.h"

namespace marlune::word {

class WordParagraph;

// One w:tab of a paragraph's w:tabs. Two tab stops are equal when their
// alignment, leader and position are.
class WordTabStop {
 public:
  WordTabStop(pugi::xml_node tab, pugi::xml_node paragraph) noexcept : tab_(tab), paragraph_(paragraph) {}
  // A tab stop of the paragraph around a new w:tab that is not yet attached.
  explicit WordTabStop(const WordParagraph& paragraph);

  // Appends a new w:tab (w:val, w:leader, w:pos in twips) to the paragraph's
  // w:pPr/w:tabs, creating both when missing, and wraps it. OverflowError
  // before any change when the position does not fit 32-bit twips.
  WordTabStop& AddTab(std::optional<std::string_view> alignment, std::optional<std::string_view> leader,
                      core::OfficeLength position);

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
  pugi::xml_node paragraph_;
};

}  // namespace marlune::word

template <>
struct std::hash<marlune::word::WordTabStop> : marlune::core::GetHashCodeHasher {};
