#pragma once

#include <cstdint>
#include <optional>

#include "core/fonts/faces/OfficeFontFaceProgram.h"
#include "core/fonts/faces/OfficeFontProgramLoadRequest.h"

namespace marlune::core::fonts {

// A program a provider supplies for a registration, with the bytes it
// holds; they count against the registration's byte limit.
struct OfficeProvidedFontProgram {
  OfficeFontFaceProgram Program;
  std::int64_t ByteCount = 0;
};

// Supplies the program of a registered face in place of the one the face
// collection parses itself: asked when the collection found no program, or
// when it unpacked the bytes from a WOFF container. Cancellation passes
// through the collection; any other exception fails the registration.
class IOfficeFontProgramProvider {
 public:
  virtual ~IOfficeFontProgramProvider() = default;
  // None leaves the collection's own program, if any.
  virtual std::optional<OfficeProvidedFontProgram> TryLoadProgram(
      const OfficeFontProgramLoadRequest& request) = 0;
};

}  // namespace marlune::core::fonts
