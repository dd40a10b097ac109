#include "report/resim/ResimAlani.h"

namespace marlune::report::ResimAlani {

// Reading picture files and base64 picture data comes with picture support;
// until then no value is a picture, and the merge writes every value as text.
std::optional<Resim> Coz(std::u16string_view) {
  return std::nullopt;
}

}  // namespace marlune::report::ResimAlani
