/*
 * Turns a Word picture into a prepared PDF image and writes it into the flow. RenderNativeImage
 * runs the steps in order: displayed size, payload admission, style, then fixed placement for an
 * anchored picture or an ordinary image block. Size and admission are entry points of their own
 * because inline images need them without a flow. Admitted payloads are shared through a cache
 * held by the export options. A failure comes back as false, with a warning when options are
 * given, while cancellation leaves as an exception.
 */
#include "convert/pictures/NativeBodyImages.h"

#include <memory>

#include "convert/NativeExportWarnings.h"
#include "convert/WordPdfExportOptions.h"
#include "convert/anchors/NativeAnchoredImageFlow.h"
#include "convert/anchors/NativeAnchoredImages.h"
#include "convert/anchors/NativeVmlAnchorLayout.h"
#include "convert/document/INativePdfFlow.h"
#include "convert/panels/NativeObjectParagraphSpacing.h"
#include "convert/pictures/NativeImageStyle.h"
#include "core/Errors.h"
#include "core/images/OfficeImagePdfCompatibility.h"
#include "core/ooxml/Elements.h"
#include "pdf/model/images/PdfImagePreparation.h"
#include "pdf/model/images/PdfSvgImageReader.h"
#include "word/drawings/WordDrawingNames.h"
#include "word/drawings/WordImage.h"

namespace marlune::convert {
namespace {

constexpr double kDefaultSidePoints = 144;
// Word lengths are in EMU, 914400 to the inch, so 1828800 EMU give 144 points.
constexpr double kEmuPerPoint = 12700;

const char* const kSvgFallbackCode = "native-svg-image-fallback";
const char* const kSvgFallbackMessage = "The SVG picture was drawn from its raster fallback: it holds ";
// Looked for inside the refusal's text by TryPrepareNativeBodyImage. If this wording and the
// thrown message drift apart, a raster fallback is no longer noticed or reported.
const char* const kSvgNotImported = "cannot import this SVG image completely";
const char* const kPreparationFailed =
    "Word image was not exported because the shared PDF image pipeline could not prepare it. ";
const char* const kBytesUnavailable =
    "Word image was not exported because the image bytes could not be extracted. ";

// The conversion's cache of admitted pictures, so a picture shown many times
// is admitted once; a fresh one without options.
pdf::PdfPreparedImageCache& PreparedImages(WordPdfExportOptions* options, pdf::PdfPreparedImageCache& local) {
  // The reference then points to the caller's own object and is valid only as long as that lives.
  if (options == nullptr) return local;
  if (!options->PreparedImages) options->PreparedImages = std::make_shared<pdf::PdfPreparedImageCache>();
  return *options->PreparedImages;
}

// One payload admitted, or false with the refusal's text.
bool TryAdmit(pdf::PdfPreparedImageCache& cache, const core::images::ImageBytes& data,
              pdf::PreparedImage& prepared, std::string& error) {
  // These three exceptions mean that this payload is refused and the next may be tried; other
  // types pass through to the caller.
  try {
    // The per-buffer cache only serves tokens that cannot be cancelled; the
    // conversion's token is tested between the payloads instead.
    prepared = cache.PrepareKeepingSvg(data, {});
    return true;
  } catch (const core::NotSupportedError& refusal) {
    error = refusal.what();
  } catch (const core::ArgumentError& refusal) {
    error = refusal.what();
  } catch (const core::images::OfficeImageExportLimitException& refusal) {
    error = refusal.what();
  }
  return false;
}

// Only an absent length takes the default. A given zero or negative length is kept, so that
// CheckNativeImageSize can refuse it.
double SideOf(std::optional<std::int64_t> emu) {
  return emu ? static_cast<double>(*emu) / kEmuPerPoint : kDefaultSidePoints;
}

}  // namespace

bool TryPrepareNativeBodyImage(const word::WordImage& picture, WordPdfExportOptions* options,
                               const core::CancellationToken& fallbackToken, const std::string& code,
                               pdf::PreparedImage& result, const std::string& source,
                               std::optional<std::string>* svgFallback) {
  // Cleared first, so a false return leaves an empty picture and not one from an earlier call.
  result = pdf::PreparedImage();
  // The options' token wins; fallbackToken counts only without options.
  const core::CancellationToken& token = options != nullptr ? options->CancellationToken : fallbackToken;
  pdf::PdfPreparedImageCache local;
  pdf::PdfPreparedImageCache& cache = PreparedImages(options, local);
  std::string error;
  try {
    word::WordImageCandidates candidates = picture.GetRenderingImageCandidates(token);
    std::optional<std::string> svgRefusal;
    while (std::optional<core::images::ImageBytes> data = candidates.Next()) {
      pdf::PreparedImage prepared;
      // When an SVG is refused and its raster accepted, the first pass sets svgRefusal and the
      // second enters here. The reason then goes to svgFallback if the caller gave one, otherwise
      // to the options as a warning.
      if (*data && !(*data)->empty() && TryAdmit(cache, *data, prepared, error)) {
        // A picture whose SVG could not be read is drawn from its raster
        // payload, and the report says what the SVG holds.
        if (svgRefusal && svgFallback != nullptr)
          *svgFallback = svgRefusal;
        else if (svgRefusal && options != nullptr)
          ReportNativeSvgFallback(*options, source, *svgRefusal);
        result = std::move(prepared);
        return true;
      }
      // LastRefusal does not say which payload it speaks of, so it is read here, before the next
      // candidate is admitted.
      if (error.find(kSvgNotImported) != std::string::npos)
        svgRefusal = pdf::PdfSvgImageReader::LastRefusal();
      // An empty buffer never reaches TryAdmit, so its reason is set here for the closing warning.
      if (*data && (*data)->empty()) error = "The image part is empty.";
    }
  } catch (const core::OperationCanceledError&) {
    // Must stand before the general handler, which would turn a cancellation into a warning and a
    // false result.
    throw;
  } catch (const std::exception& failure) {
    if (options != nullptr)
      AddNativeExportWarning(*options, "native-body-image-unavailable", source,
                             kBytesUnavailable + std::string(failure.what()));
    return false;
  }
  // The candidates ran out without one being accepted; error holds the latest reason.
  if (options != nullptr) AddNativeExportWarning(*options, code, source, kPreparationFailed + error);
  return false;
}

void ReportNativeSvgFallback(WordPdfExportOptions& options, const std::string& source,
                             const std::string& reason) {
  // The reason completes the sentence and gets its full stop here, so it should come without one.
  AddNativeExportWarning(options, kSvgFallbackCode, source, kSvgFallbackMessage + reason + ".");
}

NativeImageSize ResolveNativeImageSize(const word::WordImage& picture) {
  // The flag picks the side: true reads the width, false the height.
  return {SideOf(picture.ReadDisplayedLength(true)), SideOf(picture.ReadDisplayedLength(false))};
}

bool CheckNativeImageSize(const NativeImageSize& size, WordPdfExportOptions* options,
                          const std::string& source) {
  if (size.Width > 0 && size.Height > 0) return true;
  if (options != nullptr)
    AddNativeExportWarning(*options, "NativeBodyImageUnsupported", source,
                           kPreparationFailed + std::string("The picture has no positive displayed size."));
  return false;
}

bool RenderNativeImage(INativePdfFlow& flow, const word::WordImage& picture, const std::string& source,
                       WordPdfExportOptions* options, pdf::PdfAlign alignment,
                       NativeObjectParagraphSpacing* collector, const word::WordSection* runningSection) {
  const NativeImageSize size = ResolveNativeImageSize(picture);
  // Checked before admission, so a picture without area is never prepared and leaves a single
  // warning.
  if (!CheckNativeImageSize(size, options, source)) return false;
  pdf::PreparedImage prepared;
  // The empty token counts only without options. No svgFallback is passed, so a raster fallback is
  // reported by the callee itself.
  if (!TryPrepareNativeBodyImage(picture, options, {}, "NativeBodyImageUnsupported", prepared, source))
    return false;
  const pdf::PdfImageStylePtr style = CreateNativeImageStyle(&picture, options, source);
  // An anchored picture stands where Word puts it when its placement is
  // resolved; otherwise it takes the flow, and a wrapped one outside the
  // placement contract says why.
  if (options != nullptr &&
      (core::ooxml::FirstChild(picture.DrawingElement(), word::drawing_names::wp::anchor) ||
       IsNativeVmlAbsolutelyPositioned(picture.VmlShape()))) {
    // A placed picture is finished here and bypasses the collector, since it takes no line of the
    // paragraph.
    if (TryAddNativeAnchoredImage(flow, picture, prepared, size.Width, size.Height, style, *options, source,
                                  runningSection))
      return true;
    // The general warning is added only when the wrap check returns false, so the more exact
    // reason is not followed by a second one.
    if (!ReportNativeAnchoredImageWrapRefusal(picture, flow.PageSize(), size.Width, size.Height, *options,
                                              source))
      AddNativeExportWarning(
          *options, "native-anchored-image-flowed", source,
          "The image's wrap, anchor or transform is outside the fixed-placement contract; it "
          "was placed in document flow.");
  }
  // Everything is captured by value because the collector may run this after the function has
  // returned.
  const auto write = [prepared, size, alignment, style](INativePdfFlow& target) {
    target.Image(prepared, size.Width, size.Height, alignment, style);
  };
  if (collector != nullptr) {
    // A flowed picture stands where the paragraph's line would.
    collector->Add(write, false);
  } else {
    write(flow);
  }
  return true;
}

}  // namespace marlune::convert
