#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "ImageTestSupport.h"
#include "core/Errors.h"
#include "support/PackageBuilder.h"
#include "support/SharedData.h"

namespace marlune::pdf {
namespace {

using namespace imagetest;
using core::images::OfficeImageFormat;

// Every picture of the shared documents goes through admission: PNG and
// JPEG pass through, GIF is normalised, metafiles are refused with the
// admission prefix and SVG pictures with the SVG importer's message until
// their readers exist. Nothing else escapes.
TEST(ImageCorpus, EveryMediaPartIsAdmittedOrRefusedCleanly) {
  MARLUNE_REQUIRE_SHARED(shared);
  std::map<std::string, int> outcomes;
  int pictures = 0;
  for (const char* folder : {"corpus/docx", "fidelity"}) {
    const auto dir = shared / folder;
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      if (entry.path().extension() != ".docx") continue;
      std::vector<std::pair<std::string, std::string>> parts;
      try {
        parts = testsupport::ReadPackage(testsupport::ReadFileBytes(entry.path()));
      } catch (const std::exception&) {
        continue;  // a package the corpus keeps broken on purpose
      }
      for (const auto& [name, bytes] : parts) {
        if (!name.starts_with("word/media/")) continue;
        ++pictures;
        PdfDocument document;
        try {
          const PreparedImage prepared = document.PrepareImageBytes(core::images::MakeImageBytes(bytes), {});
          const std::string kind = std::string(core::images::FormatName(prepared.SourceFormat)) +
                                   (prepared.Normalized ? " normalised" : " passed");
          ++outcomes[kind];
        } catch (const core::NotSupportedError& error) {
          const std::string message = error.what();
          if (name.ends_with(".svg")) {
            EXPECT_TRUE(message.starts_with("Vantrelox.Pdf cannot import this SVG image completely."))
                << name;
            ++outcomes["Svg refused"];
            continue;
          }
          EXPECT_TRUE(message.starts_with(PdfImagePreparation::kAdmissionPrefix)) << name;
          std::cerr << entry.path().filename() << " " << name << ": " << error.what() + 235 << "\n";
          ++outcomes["refused"];
        }
      }
    }
  }
  ASSERT_GT(pictures, 0);
  EXPECT_EQ(outcomes["Png passed"], 52);
  EXPECT_EQ(outcomes["Jpeg passed"], 15);
  EXPECT_EQ(outcomes["Gif normalised"], 3);
  EXPECT_EQ(outcomes["refused"], 3);
  // The SVG picture is rendered to pixels when it must be a raster.
  EXPECT_EQ(outcomes["Svg normalised"], 1);
  EXPECT_EQ(outcomes.size(), 5u);
}

}  // namespace
}  // namespace marlune::pdf
