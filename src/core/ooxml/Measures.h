#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace marlune::core::ooxml {

// The unit a measure attribute counts in when it is written as a plain
// number: twips (1/20 pt), half-points or EMU (1/12,700 pt).
enum class MeasureUnit : std::uint8_t { Twips, HalfPoints, Emu };

// A measure attribute's text as a whole number of its unit. Either a plain
// integer (white space around it, one leading sign), or a universal measure,
// the form Strict documents write: a decimal number and one of the units
// "mm", "cm", "in", "pt", "pc" or "pi" (both a pica, 12 pt), converted and
// rounded to the nearest whole unit, halves away from zero. A universal
// measure takes a minus sign only where the type is signed. None for any
// other text and for values outside 64 bits.
std::optional<std::int64_t> ParseMeasure(std::string_view text, MeasureUnit unit, bool isSigned) noexcept;

}  // namespace marlune::core::ooxml
