/*
 * Loads documents from a shared directory and checks what the section model reads from them:
 * section counts, page sizes, margins, columns, break types and headers. One test walks the whole
 * docx corpus and mostly asks that reading does not throw; the other two pin exact values for a
 * few named files. Files go through LoadFile, and lengths are compared in EMU or, through Twips,
 * in twentieths of a point. The last test also checks which zip entries loading has left
 * compressed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "core/Errors.h"
#include "core/io/MemoryStream.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "support/SharedData.h"
#include "word/package/WordDocument.h"
#include "word/package/WordZipPackage.h"
#include "word/sections/WordMargins.h"
#include "word/sections/WordPageSetup.h"
#include "word/sections/WordPageSizes.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

// The stream is a local and is gone once this returns, so callers rely on a loaded document that
// no longer needs it.
std::unique_ptr<WordDocument> LoadFile(const std::filesystem::path& path) {
  const std::string bytes = testsupport::ReadFileBytes(path);
  core::MemoryStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  return WordDocument::Load(&stream);
}

// One twip is 635 EMU (914,400 per inch / 1,440 twips per inch), so 5,040,630 EMU gives 7938. The
// division drops any remainder. An absent length gives -1, which lets callers compare without
// testing the optional first.
std::int64_t Twips(std::optional<core::OfficeLength> length) {
  return length ? length->Emu() / 635 : -1;
}

TEST(WordCorpus, EveryDocumentLoadsWithReadableSections) {
  MARLUNE_REQUIRE_SHARED(shared);
  // Names of the files that load without a package of their own. The comparison below works both
  // ways: a listed file that has an own package fails, and so does an unlisted file that has none.
  const std::set<std::string> tolerant = {"docxtemplater__loop-hebrew.docx",
                                          "docxtemplater__regression-par-in-par.docx", "pandoc__notes.docx",
                                          "pandoc__tables.docx"};
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(shared / "corpus" / "docx")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++files;
    std::unique_ptr<WordDocument> document;
    // A library error is recorded against this file and the loop goes on, so one bad document does
    // not hide the results of the others. The file has been counted by then, so a failed load does
    // not upset the total at the end.
    try {
      document = LoadFile(entry.path());
    } catch (const core::Error& e) {
      ADD_FAILURE() << e.KindName() << ": " << e.what();
      continue;
    }
    EXPECT_EQ(document->OwnPackage() == nullptr, tolerant.contains(name));
    std::size_t sectionParagraphs = 0;
    // Looks at direct w:p children of the body. A boundary paragraph closes a section and the last
    // section has none, hence the + 1: two boundary paragraphs mean three sections.
    for (pugi::xml_node child : ooxml::ElementChildren(document->BodyRoot(), w::p)) {
      if (WordSection::IsSectionBoundaryParagraph(child)) ++sectionParagraphs;
    }
    ASSERT_EQ(document->Sections().size(), sectionParagraphs + 1);
    for (const auto& section : document->Sections()) {
      // A missing top margin comes back as -1 and passes, as do ordinary negative margins; the
      // bound is there to catch absurd values.
      EXPECT_GT(Twips(section->Margins().Top()), -1000000);
      // A width may be missing only where the section has no w:pgSz element at all.
      EXPECT_TRUE(section->PageSizes().Width().has_value() ||
                  !ooxml::FirstChild(section->SectionProperties(), w::pgSz));
      // The results from here on are dropped on purpose: the check is that none of these reads
      // throws on real input.
      section->PageSizes().PageSize();
      section->PageSetup().DifferentFirstPage();
      section->PageSetup().DifferentOddAndEvenPages();
      section->ColumnCount();
      section->BreakType();
      section->GetEffectivePageNumberStart();
    }
    document->Dispose();
  }
  // An exact count, and the loop does not filter by extension, so adding or removing any entry in
  // the directory means changing this number.
  EXPECT_EQ(files, 74);
}

TEST(WordCorpus, KnownPageSetups) {
  MARLUNE_REQUIRE_SHARED(shared);
  const auto corpus = shared / "corpus" / "docx";
  {
    auto document = LoadFile(corpus / "docxtemplater__regression-par-in-par.docx");
    ASSERT_EQ(document->Sections().size(), 1u);
    const WordSection& section = *document->Sections()[0];
    // Letter paper in EMU: 8.5 in x 914,400 = 7,772,400 and 11 in x 914,400 = 10,058,400. The
    // margins below are 1 in, the header and footer distances 0.5 in.
    EXPECT_EQ(section.PageSizes().Width()->Emu(), 7'772'400);
    EXPECT_EQ(section.PageSizes().Height()->Emu(), 10'058'400);
    EXPECT_EQ(section.PageSizes().PageSize(), WordPageSize::Letter);
    EXPECT_EQ(section.Margins().Left()->Emu(), 914'400);
    EXPECT_EQ(section.Margins().Bottom()->Emu(), 914'400);
    EXPECT_EQ(section.Margins().HeaderDistance()->Emu(), 457'200);
    EXPECT_EQ(section.Margins().FooterDistance()->Emu(), 457'200);
    EXPECT_EQ(section.Margins().Gutter()->Emu(), 0);
  }
  {
    auto document = LoadFile(corpus / "openxml-sdk__columns1.docx");
    const auto& sections = document->Sections();
    ASSERT_EQ(sections.size(), 8u);
    for (const auto& section : sections) EXPECT_EQ(section->PageSizes().PageSize(), WordPageSize::A4);
    EXPECT_EQ(sections[0]->ColumnCount(), 3);
    // 425 twips x 635 = 269,875 EMU.
    EXPECT_EQ(sections[0]->ColumnsSpace()->Emu(), 269'875);
    // Starts at 1: the break type of the first section is not checked.
    for (std::size_t i = 1; i < 8; ++i) EXPECT_EQ(sections[i]->BreakType(), WordSectionBreakType::Continuous);
    // Two columns of unequal width, 5399 and 2487 twips. The gap belongs to the column before it,
    // so the last column has no SpaceAfter.
    const auto columns = sections[4]->ColumnDefinitions();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].Width.Emu(), 3'428'365);
    EXPECT_EQ(columns[0].SpaceAfter->Emu(), 269'875);
    EXPECT_EQ(columns[1].Width.Emu(), 1'579'245);
    EXPECT_FALSE(columns[1].SpaceAfter.has_value());
  }
  {
    auto document = LoadFile(corpus / "poi__stress004.docx");
    EXPECT_EQ(document->Sections().size(), 18u);
    // Proves that the loop met a page of 7938 x 11907 twips. Without it the test would pass with
    // the inner check never run.
    bool sawUnknown = false;
    for (const auto& section : document->Sections()) {
      if (Twips(section->PageSizes().Width()) == 7938 && Twips(section->PageSizes().Height()) == 11907) {
        EXPECT_EQ(section->PageSizes().PageSize(), WordPageSize::Unknown);
        sawUnknown = true;
      }
    }
    EXPECT_TRUE(sawUnknown);
  }
}

TEST(WordCorpus, AcceptanceTemplates) {
  MARLUNE_REQUIRE_SHARED(shared);
  {
    auto document = LoadFile(shared / "acceptance" / "fatura.docx");
    const WordSection& section = *document->Sections().back();
    EXPECT_EQ(section.PageSizes().PageSize(), WordPageSize::A4);
    // 2100 twips x 635 = 1,333,500 EMU; the side margins are 1134 twips, which gives 720,090.
    EXPECT_EQ(section.Margins().Top()->Emu(), 1'333'500);
    EXPECT_EQ(section.Margins().Left()->Emu(), 720'090);
    EXPECT_EQ(section.Margins().Right()->Emu(), 720'090);
    EXPECT_EQ(section.Margins().HeaderDistance()->Emu(), 269'875);
    EXPECT_EQ(section.Margins().FooterDistance()->Emu(), 288'290);
    // Loading reads only what it needs: these parts are still compressed.
    const WordZipPackage* package = document->OwnPackage();
    // Must stop the test here, since the package is dereferenced below.
    ASSERT_NE(package, nullptr);
    for (const auto& part : document->Package().Parts()) {
      const std::string& n = part->Name();
      const bool lazy = n == "word/styles.xml" || n == "word/stylesWithEffects.xml" ||
                        n == "word/theme/theme1.xml" || n == "word/fontTable.xml" ||
                        n == "word/webSettings.xml" || n.starts_with("docProps/") ||
                        n.starts_with("customXml/");
      // Parts are matched by name, so one that the template lacks is simply not checked. Nothing
      // above this point may read styles or theme, or the check would no longer speak about
      // loading alone.
      if (lazy) {
        EXPECT_FALSE(package->WasInflated(n)) << n;
      }
    }
    // The counterpart of the loop: it shows that WasInflated does report true for a part that was
    // read.
    EXPECT_TRUE(package->WasInflated("word/document.xml"));
  }
  {
    auto document = LoadFile(shared / "acceptance" / "sozlesme.docx");
    WordSection& section = *document->Sections().back();
    EXPECT_TRUE(section.PageSetup().DifferentFirstPage());
    EXPECT_NE(section.Headers().First(), nullptr);
    EXPECT_NE(section.Headers().Default(), nullptr);
    EXPECT_EQ(section.ResolveHeader("even"), nullptr);
    EXPECT_NE(section.ResolveHeader("first"), nullptr);
  }
}

}  // namespace
}  // namespace marlune::word
