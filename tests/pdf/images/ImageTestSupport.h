/*
 * Shared helpers for the picture tests: they wrap fixture bytes, build and save documents, and
 * read back what was written. A typical test makes a PlainDocument, adds pictures, calls Save and
 * counts operators in the returned text with Count; stream tests use DecodeRows instead.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/images/ImageBytes.h"
#include "pdf/writer/images/PngScanlines.h"
#include "support/ImageFixtures.h"

namespace imagetest {

using namespace marlune;
namespace fx = testsupport::images;
using fx::Bytes;

inline core::images::ImageBytes Shared(const Bytes& bytes) {
  return core::images::MakeImageBytes(bytes);
}

// The rows a PNG-predicted stream holds, unfiltered, without filter bytes.
inline Bytes DecodeRows(const core::images::ImageBytes& data, std::size_t rowBytes, std::size_t bytesPerPixel,
                        std::size_t height) {
  pdf::PdfWriter::PngScanlines::ScanlineReader reader(*data);
  // Must come before the first NextRow: it sets the row length and how far back the filters look
  // for the previous pixel. Two RGB pixels make a row of 6 bytes with 3 per pixel.
  reader.StartPass(rowBytes, bytesPerPixel);
  Bytes rows;
  for (std::size_t y = 0; y < height; ++y) {
    EXPECT_TRUE(reader.NextRow()) << "row " << y;
    rows.insert(rows.end(), reader.Row().begin(), reader.Row().end());
  }
  return rows;
}

// Counts matches that do not overlap, so "aa" occurs twice in "aaaa". The searched text must not
// be empty, or the search would stay at the same place for ever.
inline std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++count;
  return count;
}

}  // namespace imagetest

#include "core/io/MemoryStream.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "support/PdfFontResources.h"

namespace imagetest {

// A document whose content streams are written uncompressed, so that tests
// read their operators.
inline std::shared_ptr<pdf::PdfDocument> PlainDocument() {
  auto options = std::make_shared<pdf::PdfCreateOptions>();
  options->SetCompressContentStreams(false);
  return std::make_shared<pdf::PdfDocument>(options);
}

// Runs the full write step into memory and returns the file as a string, so that tests can search
// it.
inline std::string Save(pdf::PdfDocument& document) {
  core::MemoryStream stream;
  document.SaveWithEvidence(stream, {}, pdf::PdfWriter::CreateWriteStep());
  std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  // Every font the content selects must be in the resources there.
  marlune::testsupport::ExpectPdfBytesFontsDeclared(bytes);
  return bytes;
}

// Scales the length of one point, so fractions such as 217.5 can be given directly.
inline core::OfficeLength Points(double value) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), value);
}

}  // namespace imagetest
