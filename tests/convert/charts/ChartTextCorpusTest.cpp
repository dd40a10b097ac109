#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../SavedPdf.h"
#include "convert/WordPdfConverter.h"
#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/office/reports/OfficeConversionReport.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Package.h"
#include "core/text/Utf.h"
#include "core/text/WhiteSpace.h"
#include "support/ExternalTool.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"

namespace marlune::convert {
namespace {

namespace ox = core::ooxml;

constexpr std::string_view kChartContentType =
    "application/vnd.openxmlformats-officedocument.drawingml.chart+xml";

// The text without white space and without the directional marks the text
// extraction puts around right-to-left words: a label may wrap onto lines.
std::u16string Squeezed(std::u16string_view text) {
  std::u16string squeezed;
  for (const char16_t c : text)
    if (!core::text::IsWhiteSpace(c) && !(c >= u'\u202A' && c <= u'\u202E')) squeezed.push_back(c);
  return squeezed;
}

// The text of the title element: its rich text paragraphs one after the
// other, else the cached text of its reference.
std::string TitleText(pugi::xml_node title) {
  std::string text;
  ox::WalkDescendants(title, [&](pugi::xml_node node) {
    const std::string_view name = ox::LocalName(node);
    if (name == "t" || (name == "v" && ox::LocalName(node.parent()) == "pt")) text += node.text().get();
    return true;
  });
  return text;
}

// What a chart part caches for its readers to see: the category names of
// its series and the texts of its titles (chart and axes); blank ones left
// out.
std::vector<std::string> CachedChartTexts(pugi::xml_node root) {
  std::vector<std::string> texts;
  const auto add = [&](std::string text) {
    if (!core::text::IsBlank(core::text::Utf8ToUtf16(text))) texts.push_back(std::move(text));
  };
  ox::WalkDescendants(root, [&](pugi::xml_node node) {
    const std::string_view name = ox::LocalName(node);
    if (name == "title") {
      add(TitleText(node));
      return false;
    }
    if (name == "cat") {
      ox::WalkDescendants(node, [&](pugi::xml_node value) {
        const std::string_view kind = ox::LocalName(value.parent().parent());
        if (ox::LocalName(value) == "v" && (kind == "strCache" || kind == "lvl")) add(value.text().get());
        return true;
      });
      return false;
    }
    return true;
  });
  return texts;
}

std::string PdfText(const core::MemoryStream& pdf) {
  const std::string path = testing::SaveBytesToTempFile(pdf, "chart-corpus.pdf");
  if (path.empty()) return {};
  const std::string text = testsupport::RunTool("pdftotext '" + path + "' -").Output;
  std::remove(path.c_str());
  return text;
}

// Nothing of a chart is lost in silence: every category and title text that
// a chart part of a corpus or fidelity document caches shows in the PDF,
// or the conversion names it in a warning, reports the chart as not drawn
// (it is then a card with its title), or stops naming the text no font
// writes.
TEST(ChartTextCorpus, EveryCachedChartTextIsShownOrReported) {
  MARLUNE_REQUIRE_SHARED(shared);
  if (!testsupport::ToolAvailable("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  int documents = 0;
  for (const char* folder : {"corpus/docx", "fidelity"}) {
    const std::filesystem::path directory = shared / folder;
    if (!std::filesystem::is_directory(directory)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      if (entry.path().extension() != ".docx") continue;
      SCOPED_TRACE(entry.path().filename().string());
      const std::string bytes = testsupport::ReadFileBytes(entry.path());
      core::MemoryStream input(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      std::unique_ptr<word::WordDocument> document;
      try {
        document = word::WordDocument::Load(&input);
      } catch (const core::Error&) {
        continue;  // The Word model's own corpus test judges loading.
      }
      std::vector<std::string> texts;
      for (const auto& part : document->Package().Parts()) {
        if (part->ContentType() != kChartContentType) continue;
        for (std::string& text : CachedChartTexts(part->Root())) texts.push_back(std::move(text));
      }
      if (texts.empty()) continue;
      ++documents;

      core::MemoryStream pdf;
      std::shared_ptr<core::OfficeConversionReport> report;
      try {
        report = SaveAsPdf(document.get(), &pdf);
      } catch (const core::Error& error) {
        EXPECT_EQ(std::string(error.what()).rfind("PDF text encoding preflight found ", 0), 0u)
            << error.what();
        continue;
      }
      std::vector<std::string> warnings;
      bool chartNotDrawn = false;
      for (const auto& diagnostic : report->Diagnostics()) {
        warnings.push_back(diagnostic.Message());
        chartNotDrawn = chartNotDrawn || diagnostic.Code() == "native-body-chart-unsupported";
      }
      const std::u16string shown = Squeezed(core::text::Utf8ToUtf16(PdfText(pdf)));
      for (const std::string& text : texts) {
        if (shown.find(Squeezed(core::text::Utf8ToUtf16(text))) != std::u16string::npos || chartNotDrawn)
          continue;
        const bool named = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& message) {
          return message.find(text) != std::string::npos;
        });
        EXPECT_TRUE(named) << "'" << text << "' is neither shown nor reported";
      }
    }
  }
  if (documents == 0) GTEST_SKIP() << "no document of the shared folder holds a chart";
}

}  // namespace
}  // namespace marlune::convert
