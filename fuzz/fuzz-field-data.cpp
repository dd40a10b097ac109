// Field data from the host: bytes decoded, then parsed into field data.
// Bad input must end in a report error, never in a crash or another failure.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "report/AlanVerisi.h"
#include "report/RaporHatasi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using marlune::report::AlanVerisi;
  try {
    const std::string metin =
        AlanVerisi::BaytlariCoz(std::string_view(reinterpret_cast<const char*>(data), size));
    AlanVerisi::Ayristir(metin);
  } catch (const marlune::report::RaporHatasi&) {
  }
  return 0;
}
