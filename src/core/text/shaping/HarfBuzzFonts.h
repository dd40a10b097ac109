#pragma once

#include <hb.h>

#include <memory>
#include <string>

namespace marlune::core::text {

// One immutable hb_font per font buffer and face (the face index of a
// collection, 0 for a single font), for the 64 most recently used, shared by
// everything in core that asks HarfBuzz about a font. The returned font
// holds the buffer, so a font still in use after it was evicted never reads
// freed bytes.
std::shared_ptr<hb_font_t> HarfBuzzFontFor(const std::shared_ptr<const std::string>& data,
                                           unsigned faceIndex = 0);

}  // namespace marlune::core::text
