#include "report/resim/Ortak.h"

namespace marlune::report::ResimAlani {

Ortak::Ortak(core::zip::ZipUpdateArchive&) {}

// The page setup only sizes pictures, which come with picture support.
void Ortak::SayfaGenisligiOku(pugi::xml_node) {}

// No picture is written yet, so no content type is missing.
void Ortak::IcerikTurleriniYaz() {}

}  // namespace marlune::report::ResimAlani
