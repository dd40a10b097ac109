#pragma once

#include <cstdint>

namespace marlune::core::text {

enum class OfficeTextBaseline : std::int32_t { Normal = 0, Superscript = 1, Subscript = 2 };

// Words decorates the words and not the spaces between them (underlines only).
enum class OfficeTextDecorationStyle : std::int32_t {
  None = 0,
  Single = 1,
  Double = 2,
  Dotted = 3,
  Dashed = 4,
  Wavy = 5,
  Words = 6,
};

// The style bits of drawing text fonts.
struct OfficeFontStyle {
  static constexpr std::int32_t Regular = 0;
  static constexpr std::int32_t Bold = 1;
  static constexpr std::int32_t Italic = 2;
  static constexpr std::int32_t Underline = 4;
  static constexpr std::int32_t Strikethrough = 8;
};

}  // namespace marlune::core::text
