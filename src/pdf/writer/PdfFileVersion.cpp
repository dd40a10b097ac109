/*
 * Turns a file version into its header text and picks the higher of two versions. Both functions
 * first pass their input through Require, since they rely on the enum's values running from 0 to 4
 * in ascending order.
 */
#include "pdf/writer/PdfFileVersion.h"

#include "core/Errors.h"

namespace marlune::pdf::PdfFileVersions {
namespace {

void Require(PdfFileVersion version, const char* parameter) {
  const auto value = static_cast<std::int32_t>(version);
  if (value < 0 || value > 4) {
    throw core::ArgumentOutOfRangeError(parameter,
                                        "PDF file version must be Pdf14, Pdf15, Pdf16, Pdf17, or Pdf20.");
  }
}

}  // namespace

std::string_view GetHeaderVersion(PdfFileVersion fileVersion) {
  Require(fileVersion, "fileVersion");
  // The order must follow the enum's values: value 3 gives "1.7".
  constexpr std::string_view kTexts[] = {"1.4", "1.5", "1.6", "1.7", "2.0"};
  return kTexts[static_cast<std::int32_t>(fileVersion)];
}

PdfFileVersion RequireAtLeast(PdfFileVersion current, PdfFileVersion minimum) {
  Require(current, "fileVersion");
  Require(minimum, "minimumVersion");
  return current < minimum ? minimum : current;
}

}  // namespace marlune::pdf::PdfFileVersions
