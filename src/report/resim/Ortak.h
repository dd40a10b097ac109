#pragma once

#include <cstdint>
#include <pugixml.hpp>

#include "core/zip/ZipUpdateArchive.h"

namespace marlune::report::ResimAlani {

// The picture state of one package, shared by the picture stores of all its
// parts. Writing media entries and their content types comes with picture
// support; until then no picture is ever placed, so there is nothing to write.
class Ortak {
 public:
  // A picture outside a table may take 16 cm unless the page says otherwise.
  static constexpr std::int64_t kVarsayilanMetinGenisligi = 5760000;  // EMU

  explicit Ortak(core::zip::ZipUpdateArchive& arsiv);

  // Reads the text width from the page setup of the main document.
  void SayfaGenisligiOku(pugi::xml_node kok);
  // Adds the content types of the pictures written into the package.
  void IcerikTurleriniYaz();

  std::int64_t MetinGenisligi() const noexcept { return metinGenisligi_; }

 private:
  std::int64_t metinGenisligi_ = kVarsayilanMetinGenisligi;
};

}  // namespace marlune::report::ResimAlani
