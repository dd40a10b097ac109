#pragma once

#include <memory>
#include <optional>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

class PdfCreateOptions;

// One font the file will contain: the options object of its text and either
// a standard face or a named face.
struct PdfGeneratedFontComplianceEvidence {
  std::shared_ptr<PdfCreateOptions> Options;
  std::optional<PdfStandardFont> Font;
  std::optional<core::fonts::PdfNamedFontFace> NamedFont;
};

}  // namespace marlune::pdf
