/*
 * Turns the kinds requested and retained by a re-encoding into diagnostics, once, in the
 * constructor. The loss test and the stripped set are worked out on demand from the same stored
 * flags, and the loss exception carries a pointer to the report itself.
 */
#include "core/images/metadata/OfficeImageMetadataReport.h"

#include <string>

namespace marlune::core::images {
namespace {

struct KindName {
  OfficeImageMetadataKinds Kind;
  const char* Name;
  const char* Code;
};

// One row per single-bit kind. The row order is the order of the diagnostics, and a kind without a
// row would count in HasLoss but get no diagnostic.
constexpr KindName kKinds[] = {
    {OfficeImageMetadataKinds::Exif, "Exif", "IMAGE_METADATA_EXIF_LOST"},
    {OfficeImageMetadataKinds::Xmp, "Xmp", "IMAGE_METADATA_XMP_LOST"},
    {OfficeImageMetadataKinds::Icc, "Icc", "IMAGE_METADATA_ICC_LOST"},
    {OfficeImageMetadataKinds::Orientation, "Orientation", "IMAGE_METADATA_ORIENTATION_LOST"},
    {OfficeImageMetadataKinds::Comments, "Comments", "IMAGE_METADATA_COMMENTS_LOST"},
    {OfficeImageMetadataKinds::Resolution, "Resolution", "IMAGE_METADATA_RESOLUTION_LOST"},
};

}  // namespace

OfficeImageMetadataReport::OfficeImageMetadataReport(OfficeImageMetadataPolicy policy,
                                                     OfficeImageMetadataKinds sourceKinds,
                                                     OfficeImageMetadataKinds requestedKinds,
                                                     OfficeImageMetadataKinds retainedKinds,
                                                     OfficeImageMetadataKinds appliedKinds, bool wasDecoded)
    : OfficeConversionReport("Drawing"),
      policy_(policy),
      sourceKinds_(sourceKinds),
      requestedKinds_(requestedKinds),
      retainedKinds_(retainedKinds),
      appliedKinds_(appliedKinds),
      wasDecoded_(wasDecoded) {
  for (const KindName& kind : kKinds) {
    // The source kinds are not consulted: requested Exif|Icc with retained Exif gives one
    // diagnostic, for Icc, whether or not the source had a profile.
    if (!HasKind(requestedKinds, kind.Kind) || HasKind(retainedKinds, kind.Kind)) continue;
    diagnostics_.emplace_back(
        kind.Code, 1, std::string("The requested ") + kind.Name + " image metadata could not be retained.",
        kind.Name, "Vantrelox.Drawing.ImageMetadata", OfficeConversionLossKind::Omission);
  }
}

OfficeImageMetadataKinds OfficeImageMetadataReport::Stripped() const noexcept {
  if (!wasDecoded_) return OfficeImageMetadataKinds::None;
  // Source Exif|Xmp|Icc (7) with Exif (1) requested leaves 6, Xmp and Icc.
  return static_cast<OfficeImageMetadataKinds>(static_cast<std::int32_t>(sourceKinds_) &
                                               ~static_cast<std::int32_t>(requestedKinds_));
}

bool OfficeImageMetadataReport::HasLoss() const {
  return (static_cast<std::int32_t>(requestedKinds_) & ~static_cast<std::int32_t>(retainedKinds_)) != 0;
}

OfficeConversionException OfficeImageMetadataReport::CreateLossException() const {
  return OfficeConversionException(
      "Image optimization lost requested metadata. Inspect Diagnostics for the omitted categories.", nullptr,
      std::const_pointer_cast<OfficeConversionReport>(shared_from_this()));
}

}  // namespace marlune::core::images
