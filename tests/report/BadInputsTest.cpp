// Odd and hostile inputs a new user tries, through the export as a host
// calls it: each ends with its own status and text, and touches nothing
// outside what the caller asked for.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "core/office/reports/OfficeDiagnostic.h"
#include "core/text/Base64.h"
#include "core/text/Utf.h"
#include "core/text/Windows1254.h"
#include "report/DonusumUyarilari.h"
#include "report/QuvoDisa.h"
#include "word/WordFixture.h"

namespace {

using marlune::report::QuvoDisa;
namespace fx = marlune::word::fixture;

// Must be called after the export whose error is wanted. The buffer starts zeroed, so it reads as
// an empty string until something is written to it.
std::string ErrorText() {
  std::array<char, 1024> buffer{};
  QuvoDisa::HataMetni(buffer.data(), static_cast<int>(buffer.size()));
  return buffer.data();
}

// HataMetni delivers Windows-1254 while the literals here are UTF-8, so expected texts are
// converted before they are compared.
std::string Cp1254(const std::string& utf8) {
  return marlune::core::text::EncodeWindows1254(marlune::core::text::Utf8ToUtf16(utf8));
}

std::string Base64Docx(const std::string& body) {
  return marlune::core::text::EncodeBase64(fx::Docx(fx::Document(body)));
}

// Leftovers of an earlier run are removed first, since they would be counted as files the export
// wrote. The path is the same for the same name, so each test needs a name of its own.
std::filesystem::path FreshDir(const std::string& name) {
  const auto dir = std::filesystem::temp_directory_path() / ("marlune-bad-inputs-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// Counts the direct entries, hidden files and folders included; it does not descend into folders.
std::size_t EntriesIn(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()));
}

TEST(BadInputs, EachEndsWithItsStatusAndTextAndWritesNothingElse) {
  const auto dir = FreshDir("table");
  const std::string sablon =
      Base64Docx("<w:p><w:r><w:t>Ad [Ad]</w:t></w:r></w:p><w:p><w:r><w:t>[Rapor]</w:t></w:r></w:p>");
  std::string columns = "[";
  // Columns s0 to s16384 make 16385 names, one more than the limit. The single row holds one cell,
  // so it is the column list that exceeds it.
  for (int i = 0; i < 16'385; ++i) columns += (i > 0 ? ",\"s" : "\"s") + std::to_string(i) + "\"";
  columns += "]";
  const std::string wide = R"({"Rapor": {"columns": )" + columns + R"(, "rows": [["1"]]}})";
  struct Case {
    const char* Name;
    std::string Path;
    std::string Data;
    int Status;
    std::string Text;  // the start of the error text
  };
  // This folder is never created here, so the entry count at the end also shows that a refused
  // path did not cause it to be made.
  const std::string folder = (dir / "outdir").string();
  const Case cases[] = {
      {"a path ending in a dot", folder + "/.", "{}", -1, "PDF dosya adı bir klasörü gösteriyor"},
      {"a path ending in two dots", folder + "/..", "{}", -1, "PDF dosya adı bir klasörü gösteriyor"},
      {"a table wider than a table can be", (dir / "wide.pdf").string(), wide, -1,
       "Tablo alanı 'Rapor' 16385 sütun içeriyor; bir tablo en çok 16384 sütun olabilir."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(QuvoDisa::PdfOlustur(sablon.c_str(), c.Data.c_str(), c.Path.c_str()), c.Status) << ErrorText();
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(ErrorText().rfind(Cp1254(c.Text), 0), 0u) << ErrorText();
  }
  EXPECT_EQ(EntriesIn(dir), 0u) << "no hidden file, no folder, no report";
}

// A bookmark per character of a long paragraph: converted, each a
// destination; duplicates once.
TEST(BadInputs, ManyBookmarksInOneParagraphConvert) {
  std::string paragraph = "<w:p>";
  for (int i = 0; i < 20'000; ++i) {
    // Numbers 0 to 14999 are used once and 0 to 4999 a second time, so 5000 bookmarks repeat both
    // the id and the name of an earlier one.
    const std::string id = std::to_string(i % 15'000);
    paragraph += "<w:bookmarkStart w:id=\"" + id + "\" w:name=\"b" + id + "\"/><w:r><w:t>x</w:t></w:r>" +
                 "<w:bookmarkEnd w:id=\"" + id + "\"/>";
  }
  paragraph += "</w:p>";
  const auto dir = FreshDir("bookmarks");
  const std::string path = (dir / "yer-imleri.pdf").string();
  EXPECT_EQ(QuvoDisa::PdfOlustur(Base64Docx(paragraph).c_str(), "{}", path.c_str()), 0) << ErrorText();
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(BadInputs, AReferenceToAMissingFootnoteIsReported) {
  std::vector<marlune::core::OfficeDiagnostic> warnings;
  const auto dir = FreshDir("footnote");
  const std::string path = (dir / "dipnot.pdf").string();
  {
    // The export must run while this object lives, as it directs the warnings into the vector; the
    // block ends it before they are read.
    const marlune::report::DonusumUyarilari scope(warnings);
    const std::string sablon =
        Base64Docx("<w:p><w:r><w:t>Metin</w:t></w:r><w:r><w:footnoteReference w:id=\"77\"/></w:r></w:p>");
    ASSERT_EQ(QuvoDisa::PdfOlustur(sablon.c_str(), "{}", path.c_str()), 0) << ErrorText();
  }
  std::vector<std::string> missing;
  for (const auto& warning : warnings) {
    if (warning.Code() == "native-note-missing") missing.push_back(warning.Message());
  }
  // Other warnings may be present and are filtered out by code. Comparing the whole list also
  // shows that the reference is reported exactly once.
  EXPECT_EQ(missing,
            std::vector<std::string>{
                "Footnote reference 77 names no footnote of the document; the reference is left out."});
}

}  // namespace
