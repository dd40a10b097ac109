#pragma once

#include <optional>
#include <string>

#include "core/CancellationToken.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/images/PreparedImage.h"

namespace marlune::word {
class WordImage;
class WordSection;
}  // namespace marlune::word

namespace marlune::convert {

class INativePdfFlow;
class NativeObjectParagraphSpacing;
class WordPdfExportOptions;

// The picture's payloads tried best first (its SVG, then its raster)
// through the PDF image admission; the first accepted gives the prepared
// picture. With options a failure leaves one warning at source: code with
// the last refusal when no payload is accepted, "native-body-image-unavailable"
// when the bytes cannot be read. Cancellation passes through. A picture
// whose SVG cannot be read but whose raster can is reported with options
// ("native-svg-image-fallback", naming what the SVG holds), or, when
// svgFallback is given, that reason is stored there for the caller to report.
bool TryPrepareNativeBodyImage(const word::WordImage& picture, WordPdfExportOptions* options,
                               const core::CancellationToken& fallbackToken, const std::string& code,
                               pdf::PreparedImage& result, const std::string& source,
                               std::optional<std::string>* svgFallback = nullptr);
// The warning of a picture drawn from its raster because its SVG holds what
// the reason names.
void ReportNativeSvgFallback(WordPdfExportOptions& options, const std::string& source,
                             const std::string& reason);

// The displayed size in points, 144 for a side the picture does not give.
struct NativeImageSize {
  double Width = 0;
  double Height = 0;
};
NativeImageSize ResolveNativeImageSize(const word::WordImage& picture);

// Whether a picture with that size can be placed; without options a
// picture of no positive size is simply not placed, with them it leaves
// "NativeBodyImageUnsupported" at source.
bool CheckNativeImageSize(const NativeImageSize& size, WordPdfExportOptions* options,
                          const std::string& source);

// A body picture as an image block of the flow at its displayed size, or
// kept by the collector of a paragraph without text when one is given. An
// anchored picture without text wrap stands on a canvas where Word puts it
// when its placement resolves; any other anchored picture takes the flow
// too, with "native-anchored-image-flowed" or the reason its wrap was not
// placed. False when the picture was not prepared. The running section
// places a header's or footer's anchored picture.
bool RenderNativeImage(INativePdfFlow& flow, const word::WordImage& picture, const std::string& source,
                       WordPdfExportOptions* options, pdf::PdfAlign alignment,
                       NativeObjectParagraphSpacing* collector,
                       const word::WordSection* runningSection = nullptr);

}  // namespace marlune::convert
