#pragma once

#include <cstdint>
#include <string_view>

#include "core/CancellationToken.h"
#include "core/images/ImageBytes.h"
#include "core/images/OfficeImageInfo.h"
#include "core/io/Stream.h"

namespace marlune::core::images {

class OfficeRasterDecodeOptions;
class OfficeRasterImage;

// What the PNG reader reports beside the record: the identified bytes and
// the frame count (above 1 for an animated PNG); empty for other formats.
struct PngFrameInfo {
  ByteSpan Bytes;
  std::int32_t FrameCount = 0;
};

// Decides the format of picture bytes from their signatures and headers and
// reads pixel size and resolution without decoding pixels; on request it
// also proves that the payload is complete. Readers never raise for
// malformed data: they answer false with the default record. Only the
// cancellation error and argument errors escape.
namespace OfficeImageReader {

inline constexpr std::int32_t kMaximumStreamBytes = 134'217'728;

// The record of identification with the extension fallback allowed; a
// NotSupportedError "Image format is not supported." when nothing matches.
OfficeImageInfo Identify(ByteSpan bytes, std::string_view fileName = {});

// The readers in their order, then the file name's extension when
// allowExtensionFallback. The record is always set (the default record on
// failure); empty bytes give false at once.
bool TryIdentifyCore(ByteSpan bytes, std::string_view fileName, const CancellationToken& token,
                     bool allowExtensionFallback, PngFrameInfo& pngFrames, OfficeImageInfo& info);
// The rest of the stream, read under 128 MiB, identified; a seekable stream
// is put back where it was, also when an error escapes.
bool TryIdentifyCore(Stream& stream, std::string_view fileName, bool allowExtensionFallback,
                     OfficeImageInfo& info);

// Identification without extension fallback, then proof that the payload of
// the format is complete and decodable. Lengths outside 1 byte to 128 MiB
// give false.
bool TryValidateContent(ByteSpan bytes, std::string_view fileName, const CancellationToken& token,
                        OfficeImageInfo& info);
bool TryValidateContent(Stream& stream, std::string_view fileName, const CancellationToken& token,
                        OfficeImageInfo& info);

// The format of a file name, a path ("\" and "/" both separate) or a bare
// extension with or without its point; Unknown otherwise.
OfficeImageFormat FromExtension(std::string_view text);

// Bytes ready for embedding: the very buffer for every identified format
// within the options' encoded-byte limit. Anything else is an
// InvalidDataError "The image is malformed, unsupported, or exceeds the
// encoded-byte limit.". Null bytes are an ArgumentNullError "encodedBytes".
ImageBytes NormalizeForEmbedding(const ImageBytes& encodedBytes, const OfficeRasterDecodeOptions* options,
                                 OfficeImageInfo& info);

// Header readers: true with a filled record, or false with the default
// record.
bool TryReadPng(ByteSpan bytes, const CancellationToken& token, PngFrameInfo& pngFrames,
                OfficeImageInfo& info);
bool TryReadJpeg(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info);
bool TryReadGif(ByteSpan bytes, OfficeImageInfo& info);
bool TryReadBmp(ByteSpan bytes, OfficeImageInfo& info);
bool TryReadPcx(ByteSpan bytes, OfficeImageInfo& info);
// WebP by its RIFF chunks in the order the simple, extended and animated
// forms give them; the extended header's flags must match the chunks, and
// an EXIF block recording the canvas size gives the resolution.
bool TryReadWebp(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info);
// The same with the file's decoded pixels: a lossless image of the extended
// form must then match the header's alpha flag too.
bool TryReadWebp(ByteSpan bytes, const CancellationToken& token, const OfficeRasterImage* decoded,
                 OfficeImageInfo& info);
// With testPixels, also the lossless images of an animation's frames are
// decoded, and their alpha is compared with the header's alpha flag.
bool TryReadWebp(ByteSpan bytes, const CancellationToken& token, const OfficeRasterImage* decoded,
                 bool testPixels, OfficeImageInfo& info);
// An enhanced metafile by its header and complete record stream, sized by
// its frame (else its bounds) at the header's device resolution.
bool TryReadEmf(ByteSpan bytes, OfficeImageInfo& info);
// A Windows metafile by its record stream: sized by its placeable header,
// 0 by 0 without one.
bool TryReadWmf(ByteSpan bytes, OfficeImageInfo& info);
// A Windows icon (not a cursor) by its directory, sized by its first entry.
bool TryReadIcon(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info);
// Every image of the icon is a valid PNG or a complete DIB of the size its
// directory entry gives.
bool HasCompleteIconPayload(ByteSpan bytes, const CancellationToken& token);
// "RIFF" and "WEBP" at the start.
bool HasWebpSignature(ByteSpan bytes) noexcept;
// The ALPH header byte at offset of a payload of length bytes: reserved bits,
// compression and pre-processing within their values.
bool HasValidWebpAlphaHeader(ByteSpan bytes, std::int64_t offset, std::int64_t length) noexcept;
// Reports display orientation: for orientations 5 to 8 the sides and the
// resolutions are exchanged.
bool TryReadTiff(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info);
// An ISO media file whose "ftyp" box names an AVIF brand as its major or
// a compatible brand (up to 4,096 top-level boxes).
bool HasAvifSignature(ByteSpan bytes, const CancellationToken& token);
// The same for the HEIC brands; a walk that finds no answer within its
// bounds (4,096 boxes or brands) gives inconclusive.
bool ProbeHeicSignature(ByteSpan bytes, bool inconclusive, const CancellationToken& token);
// AVIF and HEIC by their brands and libheif's reading of the container,
// sized by the primary image at 96 dpi.
bool TryReadAvif(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info);
bool TryReadHeic(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info);
// JPEG XR by its container's first directory, sized as displayed (a
// quarter turn exchanges the sides and resolutions).
bool TryReadJpegXr(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info);
// JPEG 2000 by OpenJPEG's reading of its main header: Jpeg2000 for a JP2
// file, Jpeg2000Codestream for a bare codestream.
bool TryReadJpeg2000(ByteSpan bytes, const CancellationToken& token, OfficeImageInfo& info);
// PNM ("P1" to "P6") by its header, else TGA by its codec.
bool TryReadAdditionalRaster(ByteSpan bytes, OfficeImageInfo& info);
// An SVG document by its first characters (or, unless strict, its file
// name's ".svg") and a root svg element (strict: exactly that name in the
// SVG namespace), sized in CSS pixels from its width, height and view box.
// Strict, or after a document type declaration, the whole document must be
// well formed.
bool TryReadSvg(ByteSpan bytes, std::string_view fileName, bool strict, OfficeImageInfo& info);
// Whether the data starts like an SVG document (declarations and comments
// skipped), in UTF-8, UTF-16 or UTF-32; a document type declaration counts
// as a start and is reported.
bool HasSvgXmlPrefix(ByteSpan bytes, bool& documentType);
// A CSS length in pixels (96 per inch): a positive number with no unit,
// px, pt, pc, in, cm, mm or q. Percentages and other units fail.
bool TryParseSvgLength(std::string_view text, double& pixels);
// The width and height of a view box of four numbers, both positive; 0 and
// false otherwise.
bool TryParseSvgViewBox(std::string_view text, double& width, double& height);

// The JPEG frame header test: a payload longer than 8 bytes, components
// not 0 and the payload 6 + 3 x components long, precision not 0.
bool PassesJpegFrameHeaderTest(ByteSpan payload) noexcept;
// The JFIF APP0 test: version 1.0 to 1.2, units at most 2, densities
// positive, and the thumbnail accounted for exactly.
bool PassesJfifSegmentTest(ByteSpan payload) noexcept;

// The whole marker structure of a JPEG, its metadata, a decode of its frame
// and its further multi-picture parts (the content check).
bool HasCompleteJpegContent(ByteSpan bytes, const CancellationToken& token);
// The marker structure and multi-picture parts without decoding; frame
// types and metadata as the switches ask.
bool HasCompleteJpegPayload(ByteSpan bytes, const CancellationToken& token, bool restrictFrameTypes,
                            bool validateMetadata);

// Whether a JPEG can go into a PDF as it stands: the marker structure of
// its first picture whole up to that picture's end marker (what follows is
// not read), its frame within the 50,000,000-pixel budget, and its scans
// long enough for the blocks its frame declares.
enum class JpegPassThrough { Passable, Damaged, OverPixelBudget, FrameBeyondData };
JpegPassThrough CheckJpegPassThrough(ByteSpan bytes, const CancellationToken& token);

}  // namespace OfficeImageReader
}  // namespace marlune::core::images
