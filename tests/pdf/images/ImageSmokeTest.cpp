/*
 * Writes one document with a PNG that has alpha, a JPEG and a GIF, then lets two outside tools
 * read the file. The bytes go from the fixtures into the document, through the writer into memory,
 * and from there to a temporary file, because the tools need a path. What the tools print goes to
 * stderr for a person to read.
 */
#include <gtest/gtest.h>

#include "../writer/WriterTestPages.h"
#include "support/ImageFixtures.h"

namespace marlune::pdf {
namespace {

namespace fx = testsupport::images;

TEST(ImageSmoke, Writes) {
  PdfDocument document;
  fx::PngSpec rgba;
  rgba.Width = 2; rgba.Height = 2; rgba.ColourType = 6;
  // Four RGBA pixels with alpha 255, 128, 0 and 255, so opaque, partly and fully transparent
  // pixels all occur.
  rgba.Samples = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 10, 20, 30, 255};
  // Lengths are in EMU, 12700 to the point, so the box is 100 by 100 points.
  document.AddImage(core::images::MakeImageBytes(fx::Png(rgba)), core::OfficeLength(100 * 12700), core::OfficeLength(100 * 12700));
  fx::JpegSpec jpeg; jpeg.Width = 16; jpeg.Height = 8;
  document.AddImage(core::images::MakeImageBytes(fx::Jpeg(jpeg)), core::OfficeLength(100 * 12700), core::OfficeLength(50 * 12700));
  fx::GifSpec gif; gif.Width = 2; gif.Height = 1; gif.Frames.push_back({0, 0, 2, 1, {0, 1}, -1});
  document.AddImage(core::images::MakeImageBytes(fx::Gif(gif)), core::OfficeLength(100 * 12700), core::OfficeLength(50 * 12700));
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, PdfWriter::CreateWriteStep());
  const std::string file(stream.Bytes().begin(), stream.Bytes().end());
  const auto path = writertest::SaveTemporary(file, "smoke.pdf");
  std::cerr << writertest::RunTool("pdfimages -list " + path.string()).Output;
  std::cerr << writertest::RunTool("qpdf --check " + path.string()).Output;
}

}  // namespace
}  // namespace marlune::pdf
