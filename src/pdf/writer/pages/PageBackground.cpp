/*
 * Registers a picture watermark with its page and builds the content painted beneath the body. The
 * two steps meet in page.Images: AddImageWatermark appends a record flagged as background
 * decoration, and BuildPageBackground draws the records with that flag. Watermarks therefore have
 * to be added before the prefix is built.
 */
#include "pdf/writer/pages/PageBackground.h"

#include <string>
#include <utility>

#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/images/PageImageDraw.h"
#include "pdf/writer/pages/PdfContentScans.h"

namespace marlune::pdf::PdfWriter {

PageImage& AddImageWatermark(Page& page, const PdfCreateOptions& options,
                             const PdfImageWatermark& watermark) {
  const double width = watermark.Width().ToPoints();
  const double height = watermark.Height().ToPoints();
  PageImage image;
  // Half the leftover space goes on each side: a 200 point picture on a 600 point page starts at
  // 200. A picture larger than the page gets a negative origin and overhangs equally.
  image.X = image.BoxX = (options.PageWidth().ToPoints() - width) * 0.5;
  image.Y = image.BoxY = (options.PageHeight().ToPoints() - height) * 0.5;
  image.W = image.BoxWidth = width;
  image.H = image.BoxHeight = height;
  if (const auto state = page.GraphicsStates.Ensure(core::drawing::OfficeBlendMode::Normal,
                                                    watermark.Opacity(), watermark.Opacity()))
    image.GraphicsStateName = *state;
  const PreparedImage& prepared = watermark.Image();
  image.Data = prepared.Data;
  image.Info = prepared.Info;
  image.PreparedStream = prepared.ImageStream;
  image.Rotation = watermark.RotationAngle();
  image.IsBackgroundDecoration = true;
  page.Images.push_back(std::move(image));
  // Refers to the stored record, as the local one has been moved from.
  return page.Images.back();
}

std::string BuildPageBackground(const Page& page, const PdfCreateOptions& options,
                                std::string_view textWatermark, bool tagged) {
  constexpr std::string_view kLayout = "/Type /Layout";
  std::string prefix;
  if (const std::optional<core::OfficeColor> color = options.BackgroundColor()) {
    // The rectangle is built in its own string so that the artifact wrapping encloses nothing
    // else.
    std::string fill;
    ContentStreamBuilder builder(fill);
    builder.SaveState().FillColor(*color);
    builder.Rectangle(0, 0, options.PageWidth().ToPoints(), options.PageHeight().ToPoints())
        .FillPath()
        .RestoreState();
    prefix = WrapArtifactContent(std::move(fill), tagged, kLayout);
  }
  for (const PageImage& image : page.Images) {
    if (image.IsBackgroundDecoration) AppendPageImageDraw(prefix, image);
  }
  prefix += WrapArtifactContent(std::string(textWatermark), tagged, kLayout);
  return prefix;
}

}  // namespace marlune::pdf::PdfWriter
