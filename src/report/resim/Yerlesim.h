#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "core/text/ParseInteger.h"
#include "core/xml/XmlPart.h"
#include "report/birlestir/WordAdAlani.h"
#include "report/resim/Resim.h"

// Sizing a picture for the paragraph that shows it. Lengths are EMU.
namespace marlune::report::ResimAlani {

inline constexpr std::int64_t kEmuTwip = 635;

// A w: attribute read as a signed decimal; none when absent or unreadable.
inline std::optional<std::int64_t> WordTamsayi(pugi::xml_node eleman, std::string_view ad) {
  return core::text::ParseInt64(core::xml::FindAttribute(eleman, kWordAdAlani, ad).value());
}

// Twips as EMU, saturating at the 64-bit limits: attribute values are
// outside input and may be of any size.
std::int64_t TwipEmu(std::int64_t twip) noexcept;

// The room a paragraph offers: the width of its table cell less the cell's
// margins, else the text width of the page; and the height of an exact-height
// row less a point, 0 when nothing limits the height.
struct Alan {
  std::int64_t Genislik = 0;
  std::int64_t YukseklikSiniri = 0;
};
Alan KullanilabilirAlan(pugi::xml_node paragraf, std::int64_t metinGenisligi);

// The width of the table grid columns a cell spans; 0 when the table has no
// grid or the cell is not among its row's cells.
std::int64_t IzgaraGenisligi(pugi::xml_node hucre);

// The drawn size of a picture: the size asked for (found, width and free or
// bounding height), else its natural size within a 5 cm square, then fitted
// into the area, always keeping its proportions.
struct Boyut {
  std::int64_t Cx = 1;
  std::int64_t Cy = 1;
};
Boyut Boyutla(const Resim& resim, bool boyutlu, std::int64_t genislik, std::int64_t yukseklik,
              const Alan& alan);

// A paragraph of exact line spacing would clip a picture taller than its
// line: such spacing becomes single.
void ExactSatirAraliginiKaldir(pugi::xml_node paragraf);

}  // namespace marlune::report::ResimAlani
