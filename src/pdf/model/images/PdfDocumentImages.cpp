/*
 * Puts a picture on a document as an image block, after checking the box, the link and the style.
 * The forms taking raw bytes prepare them through the document's image cache, the other takes a
 * picture already prepared, and both then share the same checks and the same final step. Box sizes
 * are handled as points inside and returned as OfficeLength. The cheap checks run before
 * preparation, so a bad request costs no decoding.
 */
#include "core/Errors.h"
#include "core/images/OfficeImagePdfCompatibility.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/model/images/ImageBlock.h"
#include "pdf/model/images/PdfImageValidation.h"
#include "pdf/model/options/PdfArgument.h"

namespace marlune::pdf {
namespace {

// A copy of the base style (or a new one) with the request's overrides; none
// when there is neither.
PdfImageStylePtr CreateImageStyle(const PdfImageRequest& request) {
  // With no override and no base style the block gets a null style. One override alone, such as
  // Align, is enough to create a default style to carry it.
  const bool overrides = request.Align || request.ClipPath || request.Fit || request.SpacingBefore ||
                         request.SpacingAfter || request.AltText;
  if (!request.Style && !overrides) return nullptr;
  // Overrides go to a clone, so a style shared by several requests keeps its own values.
  PdfImageStylePtr style = request.Style ? request.Style->Clone() : std::make_shared<PdfImageStyle>();
  if (request.Align) style->SetAlign(*request.Align);
  if (request.ClipPath) style->SetClipPath(request.ClipPath);
  if (request.Fit) style->SetFit(core::images::OfficeImagePlacement::EnsureValidFit(*request.Fit, "fit"));
  if (request.SpacingBefore) style->SetSpacingBefore(*request.SpacingBefore);
  if (request.SpacingAfter) style->SetSpacingAfter(*request.SpacingAfter);
  if (request.AltText) style->SetAltText(request.AltText);
  return style;
}

// Multiplies the EMU count of one point by the value, so 72 gives the length of one inch.
core::OfficeLength Points(double value) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), value);
}

// The checks both adding forms run before the picture is prepared.
PdfImageStylePtr CheckRequest(double width, double height, const PdfImageRequest& request) {
  PdfArgument::Positive(width, "width");
  PdfArgument::Positive(height, "height");
  PdfImageValidation::ValidateLinkUri(request.LinkUri);
  PdfImageStylePtr style = CreateImageStyle(request);
  if (style) PdfImageValidation::ValidateImageStyleForBox(*style, width, height);
  return style;
}

PdfAddedImage AddPrepared(PdfDocument& document, const PreparedImage& prepared, double width, double height,
                          const PdfImageStylePtr& style, const PdfImageRequest& request) {
  // This check needs the picture's identified size, so it can only run after preparation. It
  // stands before AddBlock so that a refused fit leaves no block behind.
  if (style) PdfImageValidation::ValidateImageFitDimensions(prepared.Info, style->Fit(), "fit");
  document.AddBlock(
      std::make_shared<ImageBlock>(prepared, width, height, style, request.LinkUri, request.LinkContents));
  return {style ? style->AltText() : std::nullopt, Points(width), Points(height)};
}

}  // namespace

PdfAddedImage PdfDocument::AddImage(const core::images::ImageBytes& imageBytes, core::OfficeLength width,
                                    core::OfficeLength height, const PdfImageRequest& request) {
  return AddImageCore(imageBytes, width.ToPoints(), height.ToPoints(), request);
}

// Width and height are in points here. The bytes are tested for null first because the emptiness
// test dereferences them.
PdfAddedImage PdfDocument::AddImageCore(const core::images::ImageBytes& imageBytes, double width,
                                        double height, const PdfImageRequest& request) {
  if (!imageBytes) PdfArgument::ThrowNull("imageBytes");
  if (imageBytes->empty()) throw core::ArgumentError("Parameter 'imageBytes' cannot be empty.", "imageBytes");
  const PdfImageStylePtr style = CheckRequest(width, height, request);
  // The empty token cannot be cancelled, which lets the cache keep the result for the next use of
  // the same buffer.
  return AddPrepared(*this, PrepareImageKeepingSvg(imageBytes, {}), width, height, style, request);
}

PdfAddedImage PdfDocument::AddImageCore(const PreparedImage& prepared, double width, double height,
                                        const PdfImageRequest& request) {
  const PdfImageStylePtr style = CheckRequest(width, height, request);
  return AddPrepared(*this, prepared, width, height, style, request);
}

PreparedImage PdfDocument::PrepareImageBytes(const core::images::ImageBytes& data,
                                             const core::CancellationToken& token) {
  return imageCache_.Prepare(data, token);
}

PreparedImage PdfDocument::PrepareImageKeepingSvg(const core::images::ImageBytes& data,
                                                  const core::CancellationToken& token) {
  return imageCache_.PrepareKeepingSvg(data, token);
}

bool PdfDocument::TryPrepareImageKeepingSvg(const core::images::ImageBytes& data,
                                            const core::CancellationToken& token, PreparedImage& prepared,
                                            std::string& error) {
  // Both outputs are reset first, so a caller that reuses its variables never sees an earlier
  // picture or message. If preparation throws, the assignment does not happen and prepared stays
  // blank.
  prepared = PreparedImage();
  error.clear();
  try {
    prepared = PrepareImageKeepingSvg(data, token);
    // Only the three exception types below become false with a message; any other exception leaves
    // this method.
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

}  // namespace marlune::pdf
