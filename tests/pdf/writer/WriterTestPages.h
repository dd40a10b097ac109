#pragma once

// Prepared pages for writer tests: content written through the content
// stream builder into a real page-content store, as the layout will.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/io/MemoryStream.h"
#include "core/text/PdfWinAnsiEncoding.h"
#include "pdf/model/PdfDocument.h"
#include "pdf/writer/PdfWriterDriver.h"
#include "pdf/writer/content/ContentStreamBuilder.h"
#include "pdf/writer/content/PdfSyntaxEscaper.h"
#include "support/ExternalTool.h"
#include "support/PdfFontResources.h"

namespace writertest {

using namespace marlune;

// One page of text lines in Helvetica (F1) plus a stroked rule.
inline std::string TextPageContent(const std::vector<std::u16string>& lines) {
  std::string content;
  pdf::ContentStreamBuilder builder(content);
  builder.BeginText().Font("F1", 12).TextMatrixApplied(1, 0, 0, 1, 72, 720);
  for (const std::u16string& line : lines) {
    const std::string bytes = core::text::PdfWinAnsiEncoding::Encode(line, {});
    const std::string hex = pdf::PdfSyntaxEscaper::HexString(bytes);
    builder.ShowText(core::fonts::PdfTextShowCommand(hex.substr(1, hex.size() - 2), {}), 12);
    builder.TextMatrixApplied(1, 0, 0, 1, 72, builder.T().F - 14);
  }
  builder.EndText();
  builder.LineWidth(0.5).MoveTo(72, 700).LineTo(540, 700);
  content.append(" S\n");
  return content;
}

struct PreparedPages {
  std::vector<std::string> Contents;
  std::vector<std::vector<pdf::PdfWriter::OutlineEntry>> Outlines;
  std::vector<std::vector<pdf::PdfWriter::NamedDestination>> Destinations;
  std::vector<std::vector<pdf::PdfWriter::LinkAnnotation>> Links;
  std::int64_t ContentBudget = 4 * 1024 * 1024;
};

inline pdf::PdfWriter::LayoutStep LayoutOf(PreparedPages prepared) {
  return [prepared](pdf::PdfDocument&, const pdf::PdfCreateOptions&, const core::CancellationToken&) {
    pdf::PdfWriter::LayoutResult result;
    result.ContentStore = std::make_shared<pdf::PdfPageContentStore>(prepared.ContentBudget);
    for (std::size_t i = 0; i < prepared.Contents.size(); ++i) {
      pdf::PdfWriter::Page page;
      page.Content = result.ContentStore->Store(prepared.Contents[i]);
      page.UsedFonts.Add(pdf::PdfStandardFont::Helvetica);
      if (i < prepared.Outlines.size()) page.Outlines = prepared.Outlines[i];
      if (i < prepared.Destinations.size()) page.NamedDestinations = prepared.Destinations[i];
      if (i < prepared.Links.size()) page.Annotations = prepared.Links[i];
      result.Pages.push_back(std::move(page));
    }
    return result;
  };
}

inline std::string Write(pdf::PdfDocument& document, const PreparedPages& prepared,
                         pdf::PdfWriteOutcome* outcome = nullptr) {
  core::MemoryStream stream;
  const pdf::PdfWriteOutcome result = pdf::PdfWriter::WriteCore(stream, document, LayoutOf(prepared), {});
  if (outcome) *outcome = result;
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Runs a tool on the file; false when the tool is not installed.
using testsupport::RunTool;
using testsupport::ToolAvailable;
using testsupport::ToolRun;

inline std::filesystem::path SaveTemporary(const std::string& bytes, const std::string& name) {
  // The process id keeps test programs running side by side apart.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
  std::ofstream(path, std::ios::binary) << bytes;
  // Every font the content selects must be in the resources there.
  if (bytes.starts_with("%PDF")) marlune::testsupport::ExpectPdfFontsDeclared(path.string());
  return path;
}

}  // namespace writertest
