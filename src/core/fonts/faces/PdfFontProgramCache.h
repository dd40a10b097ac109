#pragma once

#include <memory>
#include <string_view>

#include "core/fonts/cff/PdfOpenTypeCffFontProgram.h"
#include "core/fonts/truetype/PdfTrueTypeFontProgram.h"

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
  // The same for an OpenType font with CFF outlines ("OTTO").
  static std::unique_ptr<PdfOpenTypeCffFontProgram> GetOpenTypeCff(const FontBytes& data,
                                                                   std::string_view name);
  // The CFF program for "OTTO" bytes, else the TrueType one.
  static std::unique_ptr<PdfTrueTypeFontProgram> GetProgram(const FontBytes& data, std::string_view name);
};

}  // namespace marlune::core::fonts
