/*
 * Decides when an inline picture may exceed its line and how it is then cut. Both the overflow
 * test and the clip look for a PdfInlineImage by dynamic cast, so text and other inline elements
 * drop out. BeginImportedPictureClip writes the rectangle that GetImportedPictureClip computes.
 */
#include "pdf/layout/images/ImportedPictures.h"

#include <algorithm>

#include "pdf/model/images/PdfInlineImage.h"

namespace marlune::pdf {

bool HasImportedOverflowPicture(const std::vector<RichSeg>& segments) {
  return std::any_of(segments.begin(), segments.end(), [](const RichSeg& segment) {
    // Segments without an inline element give a null pointer, which the cast passes through as
    // null.
    const auto* image = dynamic_cast<const PdfInlineImage*>(segment.Fields().InlineElement.get());
    return image != nullptr && image->AllowFrameOverflow();
  });
}

bool CanOverflowImportedPictureLine(const LayoutContext& context, const RichLine& line) {
  return !context.runningContentMode && HasImportedOverflowPicture(line.Segments);
}

std::optional<RichParagraphClip> GetImportedPictureClip(const PdfInlineElement& element,
                                                        const PdfLineSpacing* lineSpacing,
                                                        double availableWidth, double lineTop,
                                                        double baseline, double pictureX) {
  const auto* image = dynamic_cast<const PdfInlineImage*>(&element);
  if (image == nullptr || !(image->AllowFrameOverflow() || image->ClipsToExactLineHeight()))
    return std::nullopt;
  if (lineSpacing == nullptr || lineSpacing->Rule() != PdfLineSpacingRule::Exact) return std::nullopt;
  RichParagraphClip clip;
  // A picture at x -10, 200 wide, in 150 pt of width gets X 0 and Width 150. With the baseline at
  // 500, an offset of -4 and the line top at 512, the clip runs from 496 up to 512, and whatever
  // stands higher is cut.
  clip.X = std::max(0.0, pictureX);
  clip.Y = baseline + image->BaselineOffset().ToPoints();
  clip.Width = std::min(availableWidth, pictureX + image->Width().ToPoints()) - clip.X;
  clip.Height = lineTop - clip.Y;
  return clip;
}

// True means a graphics state was saved and must be restored by the caller; on false nothing was
// written, so a restore would be unbalanced.
bool BeginImportedPictureClip(ContentStreamBuilder& builder, const PdfInlineElement& element,
                              const PdfLineSpacing* lineSpacing, double availableWidth, double lineTop,
                              double baseline, double pictureX) {
  const std::optional<RichParagraphClip> clip =
      GetImportedPictureClip(element, lineSpacing, availableWidth, lineTop, baseline, pictureX);
  if (!clip) return false;
  builder.SaveState().Rectangle(clip->X, clip->Y, clip->Width, clip->Height).ClipPath();
  // The n operator ends the path without painting it, and the clip takes effect from there.
  builder.Buffer().append(" n\n");
  return true;
}

}  // namespace marlune::pdf
