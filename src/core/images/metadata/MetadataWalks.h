#pragma once

#include <cstdint>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/metadata/OfficeImageMetadataSnapshot.h"

// The per-format walks of metadata inspection, shared by its source files.
namespace marlune::core::images::MetadataWalks {

inline constexpr double kMetresPerInchDivisor = 39.37007874015748;

void InspectJpeg(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, std::int64_t retainedManagedBytes,
                 const CancellationToken& token, std::int64_t iccLimit);
void InspectPng(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token);
void InspectTiff(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token);
void InspectWebp(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token);
void InspectGif(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token);
void InspectBmp(ByteSpan data, OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token);
// What the JPEG XR container says; one it cannot read counts as colour
// rendering metadata.
void InspectJpegXr(ByteSpan data, OfficeImageMetadataSnapshot& snapshot);
// An EXIF block (with or without its "Exif" prefix) inside data.
void InspectExifPayload(ByteSpan data, std::int64_t offset, std::int64_t length,
                        OfficeImageMetadataSnapshot& snapshot, const CancellationToken& token);

void MarkResolution(OfficeImageMetadataSnapshot& snapshot, bool physical) noexcept;
// Both values finite and positive, or nothing; each side is taken when
// overwrite is set or it is still absent.
void SetPhysicalResolution(OfficeImageMetadataSnapshot& snapshot, bool overwrite, double horizontal,
                           double vertical) noexcept;

}  // namespace marlune::core::images::MetadataWalks
