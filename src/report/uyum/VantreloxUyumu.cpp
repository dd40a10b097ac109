#include "report/uyum/VantreloxUyumu.h"

#include "core/Errors.h"
#include "report/uyum/KenarlariDuzelt.h"

namespace marlune::report {

std::optional<std::string> VantreloxUyumu(std::string_view paket) {
  if (paket.size() < 4 || paket[0] != 'P' || paket[1] != 'K') return std::nullopt;
  try {
    return KenarlariDuzelt(paket);
  } catch (const core::InvalidDataError&) {
    return std::nullopt;  // a damaged archive, directory or entry
  } catch (const core::XmlError&) {
    return std::nullopt;  // a main document part that is not well-formed
  }
}

}  // namespace marlune::report
