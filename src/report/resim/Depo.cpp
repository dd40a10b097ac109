#include "report/resim/Depo.h"

#include "core/Errors.h"

namespace marlune::report::ResimAlani {
namespace {

constexpr std::int64_t kEmuTwip = 635;

}  // namespace

Depo::Depo(core::zip::ZipUpdateArchive&, std::string_view, Ortak& ortak) : ortak_(ortak) {}

std::u16string Depo::Isaret(const Resim&, bool, std::int64_t, std::int64_t, pugi::xml_node) {
  // Only a recognised picture reaches here, and none is recognised yet.
  throw core::NotSupportedError("Pictures cannot be placed yet.");
}

// Until table cells are measured for pictures, every paragraph offers the
// text width of the page.
std::int64_t Depo::GenislikTwip(pugi::xml_node) const {
  return ortak_.MetinGenisligi() / kEmuTwip;
}

pugi::xml_node Depo::Cizim(int indeks, pugi::xml_node) {
  // The picture list is empty, so no index names a picture.
  throw core::ArgumentOutOfRangeError(
      "indeks", "Index " + std::to_string(indeks) + " is outside the picture list of the part.");
}

// The part received no pictures, so it needs no relationships.
void Depo::IliskileriYaz() {}

}  // namespace marlune::report::ResimAlani
