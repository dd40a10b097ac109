#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/fonts/faces/PdfNamedFontFace.h"
#include "pdf/model/fonts/PdfStandardFont.h"

namespace marlune::pdf {

class PdfCreateOptions;

// One font the file will contain: the options object of its text and either
// a standard face or a named face.
struct PdfGeneratedFontComplianceEvidence {
  // Null options are an ArgumentNullError ("options"); a face outside the
  // twelve standard faces an ArgumentOutOfRangeError ("font").
  PdfGeneratedFontComplianceEvidence(std::shared_ptr<PdfCreateOptions> options, PdfStandardFont font);
  PdfGeneratedFontComplianceEvidence(std::shared_ptr<PdfCreateOptions> options,
                                     core::fonts::PdfNamedFontFace namedFont);

  // The named face's key, else the standard face's base font name, else
  // "unknown".
  std::string DisplayName() const;

  std::shared_ptr<PdfCreateOptions> Options;
  std::optional<PdfStandardFont> Font;
  std::optional<core::fonts::PdfNamedFontFace> NamedFont;
};

}  // namespace marlune::pdf
