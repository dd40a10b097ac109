/*
 * Reads a picture's embedded ICC profile, checks that it fits the colour space the stream
 * declares, and stores it there. The stream is changed only once the checks have passed.
 */
#include "pdf/writer/images/ImageIccAttachment.h"

#include "core/images/metadata/IccProfileValidator.h"
#include "core/images/metadata/OfficeImageMetadataScan.h"

namespace marlune::pdf::PdfWriter {
namespace {

std::int32_t ProfileComponents(std::string_view space) noexcept {
  if (space == "GRAY") return 1;
  // Signatures are four characters long, so the trailing space counts. The 0 for other spaces
  // matches none of the component counts 1, 3 and 4.
  if (space == "RGB ") return 3;
  if (space == "CMYK") return 4;
  return 0;
}

}  // namespace

bool TryAttachImageIccProfile(core::images::ByteSpan bytes, core::images::OfficeImageFormat format,
                              PdfImageStream& stream, std::int32_t expectedComponents,
                              const core::CancellationToken& token, std::string& error) {
  namespace images = core::images;
  bool declared = false;
  std::optional<std::vector<std::uint8_t>> profile = images::OfficeImageMetadataInspector::ReadIccProfile(
      bytes, format, images::OfficeImageMetadataInspector::kMaximumIccReadBytes, token, declared);
  // No profile is a success that leaves the stream alone. One that is declared but unreadable
  // fails next.
  if (!declared) return true;
  if (!profile || !images::IsValidIccProfile(*profile)) {
    error = "The embedded image ICC profile is invalid or exceeds the supported profile size limit.";
    return false;
  }
  // The validity check must come first, since substr throws for an offset past the end. The header
  // holds the class at 12, the colour space at 16 and the connection space at 20.
  const std::string_view header = images::AsChars(*profile);
  const std::string_view deviceClass = header.substr(12, 4);
  const std::string_view connection = header.substr(20, 4);
  const bool usableClass =
      deviceClass == "scnr" || deviceClass == "mntr" || deviceClass == "prtr" || deviceClass == "spac";
  if (ProfileComponents(header.substr(16, 4)) != expectedComponents || !usableClass ||
      (connection != "XYZ " && connection != "Lab ")) {
    error = "The embedded ICC profile is not a compatible Gray, RGB, or CMYK image profile.";
    return false;
  }
  stream.IccProfile = images::MakeImageBytes(std::move(*profile));
  stream.IccComponents = expectedComponents;
  return true;
}

}  // namespace marlune::pdf::PdfWriter
