#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string_view>

#include "report/resim/Yerlesim.h"

namespace marlune::report::ResimAlani {

// Inserts before the node the w:drawing of an inline picture of that size,
// showing the image of relationship iliskiKimligi, with drawing id kimlik;
// uzanti names the picture ("resim" + id + "." + uzanti). Returns the w:drawing.
pugi::xml_node CizimElemaniEkle(pugi::xml_node oncesine, const Boyut& boyut, std::string_view iliskiKimligi,
                                std::int32_t kimlik, std::string_view uzanti);

}  // namespace marlune::report::ResimAlani
