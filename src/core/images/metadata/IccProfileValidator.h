#pragma once

#include "core/images/ImageBytes.h"

namespace marlune::core::images {

// Whether the bytes are an ICC profile whose header and tag table the colour
// management library accepts. Each call uses a context of its own, so no
// process-wide handler of the library is touched.
bool IsValidIccProfile(ByteSpan profile);

}  // namespace marlune::core::images
