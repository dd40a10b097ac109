#pragma once

#include <cstdint>
#include <string>

#include "core/fonts/truetype/BigEndian.h"

namespace marlune::core::fonts {

// Appends the binary-search fields that follow an entry count in an sfnt
// table directory (entries of 16 bytes) or a format 4 cmap (segments of 2
// bytes): searchRange = entry size × the largest power of two not above the
// count, entrySelector = that power's log2, rangeShift = entry size × count
// − searchRange; all 0 without entries.
inline void AppendSfntSearchFields(std::string& out, std::uint32_t count, std::uint32_t entrySize) {
  std::uint32_t power = 1;
  std::uint32_t selector = 0;
  while (power * 2 <= count) {
    power *= 2;
    ++selector;
  }
  const std::uint32_t searchRange = count == 0 ? 0 : entrySize * power;
  AppendUInt16(out, searchRange);
  AppendUInt16(out, count == 0 ? 0 : selector);
  AppendUInt16(out, entrySize * count - searchRange);
}

}  // namespace marlune::core::fonts
