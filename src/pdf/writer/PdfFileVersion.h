#pragma once

#include <string_view>

#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {

namespace PdfFileVersions {
// "1.4" ... "2.0"; another value is an ArgumentOutOfRangeError "PDF file
// version must be Pdf14, Pdf15, Pdf16, Pdf17, or Pdf20." for "fileVersion".
std::string_view GetHeaderVersion(PdfFileVersion fileVersion);
// The higher of the two; both must be valid.
PdfFileVersion RequireAtLeast(PdfFileVersion current, PdfFileVersion minimum);
}  // namespace PdfFileVersions

}  // namespace marlune::pdf
