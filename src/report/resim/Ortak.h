#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/zip/ZipUpdateArchive.h"
#include "report/resim/Resim.h"

namespace marlune::report::ResimAlani {

// The picture state of one package, shared by the picture stores of all its
// parts: the text width of the page, the media entries written (each distinct
// picture once), their extensions, and the counter that relationship and
// drawing ids of every part are taken from.
class Ortak {
 public:
  // A picture outside a table may take 16 cm unless the page says otherwise.
  static constexpr std::int64_t kVarsayilanMetinGenisligi = 5760000;  // EMU

  explicit Ortak(core::zip::ZipUpdateArchive& arsiv);

  // Reads the text width from the last section's page setup of the main
  // document; a page leaving 1,000 twips or less keeps the width as it was.
  void SayfaGenisligiOku(pugi::xml_node kok);
  // Adds a Default content type for every extension of the media entries
  // written that the package does not have yet.
  void IcerikTurleriniYaz();

  std::int64_t MetinGenisligi() const noexcept { return metinGenisligi_; }

  // The media entry holding the picture's bytes, written into the package
  // the first time these bytes are seen.
  std::string MedyaYolu(const Resim& resim);
  // The next value of the id counter.
  std::int32_t YeniKimlik() noexcept { return ++kimlik_; }

 private:
  core::zip::ZipUpdateArchive& arsiv_;
  std::int64_t metinGenisligi_ = kVarsayilanMetinGenisligi;
  std::unordered_map<std::string, std::string> medya_;  // base64 SHA-256 of the bytes -> entry name
  std::vector<std::string> uzantilar_;                  // in the order first written
  std::int32_t kimlik_ = 30000;
};

}  // namespace marlune::report::ResimAlani
