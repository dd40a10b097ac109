/*
 * Turns twips into EMU, so 20 twips give 12700, and holds a product beyond 64 bits at the limit of
 * its sign.
 */
#include <limits>

#include "report/resim/Yerlesim.h"

namespace marlune::report::ResimAlani {

std::int64_t TwipEmu(std::int64_t twip) noexcept {
  std::int64_t emu = 0;
  if (!__builtin_mul_overflow(twip, kEmuTwip, &emu)) return emu;
  return twip < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace marlune::report::ResimAlani
