#pragma once

#include <hb.h>

#include <memory>
#include <string>

namespace marlune::core::text {

// One immutable hb_font per font buffer, for the 64 most recently used
// buffers, shared by everything in core that asks HarfBuzz about a font. The
// returned font holds the buffer, so a font still in use after it was
// evicted never reads freed bytes.
std::shared_ptr<hb_font_t> HarfBuzzFontFor(const std::shared_ptr<const std::string>& data);

}  // namespace marlune::core::text
