/*
 * Caches picture bytes by the part's address; a failed read leaves no entry behind, so the next
 * call reads again.
 */
#include "word/package/WordDocument.h"

namespace marlune::word {

core::images::ImageBytes WordDocument::ReadImagePartBytes(core::ooxml::Part& part) {
  auto [entry, added] = imagePartBytes_.try_emplace(&part);
  if (added) {
    try {
      entry->second = core::images::MakeImageBytes(part.ReadBytes());
    } catch (...) {
      imagePartBytes_.erase(entry);
      throw;
    }
  }
  return entry->second;
}

}  // namespace marlune::word
