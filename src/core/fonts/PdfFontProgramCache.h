#pragma once

#include <memory>
#include <string_view>

#include "core/fonts/PdfTrueTypeFontProgram.h"

namespace marlune::core::fonts {

// Parses each font once per byte buffer and name for the whole process and
// hands out fresh program instances over the shared parse. Buffers are held
// weakly: an entry dies with its buffer, and a new buffer that happens to
// reuse a freed one's address never gets the old parse.
class PdfFontProgramCache {
 public:
  // Missing bytes are an ArgumentNullError ("data"); parse errors are
  // remembered and raised again for the same bytes and name.
  static std::unique_ptr<PdfTrueTypeFontProgram> GetTrueType(const FontBytes& data, std::string_view name);
  // Fonts with CFF outlines are not supported yet: a NotSupportedError.
  [[noreturn]] static void GetOpenTypeCff(const FontBytes& data, std::string_view name);
};

}  // namespace marlune::core::fonts
