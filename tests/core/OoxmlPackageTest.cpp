#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/FallbackZipStore.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "support/PackageBuilder.h"

namespace marlune::core::ooxml {
namespace {

const std::string kTypes =
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"XML\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></"
    "Types>";

std::string Rels(const std::string& body) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + body +
         "</Relationships>";
}

std::unique_ptr<Package> Open(const std::vector<std::pair<std::string, std::string>>& entries) {
  const std::string bytes = testsupport::BuildPackage(entries);
  return std::make_unique<Package>(
      FallbackZipStore::Open(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

TEST(OoxmlPackage, RelationshipsResolveAgainstTheirSourcePart) {
  auto package = Open({
      {"[Content_Types].xml", kTypes},
      {"word/", ""},
      {"_rels/.rels", Rels("<Relationship Id=\"rId1\" "
                           "Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument\" "
                           "Target=\"/word/document.xml\"/>")},
      {"word/_rels/document.xml.rels",
       Rels("<Relationship Id=\"rIdB\" Type=\"t/header\" Target=\"parts/h%201.xml\"/>"
            "<Relationship Id=\"rIdA\" Type=\"t/header\" Target=\"../custom/a.xml\"/>"
            "<Relationship Id=\"rIdX\" Type=\"t/header\" Target=\"http://example.com\" "
            "TargetMode=\"External\"/>"
            "<Relationship Id=\"rIdD\" Type=\"t/header\" Target=\"gone.xml\"/>")},
      {"word/document.xml",
       "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>"},
      {"word/parts/h 1.xml", "<a/>"},
      {"custom/A.XML", "<b/>"},
  });
  Part* main = package->MainDocumentPart();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->Name(), "word/document.xml");
  const std::vector<Part*> headers = main->PartsOfType("t/header");
  ASSERT_EQ(headers.size(), 2u);  // relationship order; external and dangling ones give none
  EXPECT_EQ(headers[0]->Name(), "word/parts/h 1.xml");
  EXPECT_EQ(headers[1]->Name(), "custom/A.XML");
  EXPECT_EQ(main->RelationshipIdOf(*headers[1]), "rIdA");
  EXPECT_EQ(main->FindRelationship("rIdZ"), nullptr);
  EXPECT_TRUE(main->FindRelationship("rIdX")->external);
  EXPECT_EQ(package->FindPart("/CUSTOM/a.xml"), headers[1]);
  EXPECT_FALSE(main->IsTreeLoaded());
  EXPECT_EQ(package->OwnerOf(main->Root()), main);
  EXPECT_TRUE(main->IsTreeLoaded());
  pugi::xml_document detached;
  EXPECT_EQ(package->OwnerOf(detached.append_child("x")), nullptr);

  Part& added = package->AddPart(main, "t/settings", "word/settings.xml", "application/settings+xml");
  EXPECT_EQ(main->FirstPartOfType("t/settings"), &added);
  EXPECT_FALSE(added.Root());
  EXPECT_TRUE(Is(added.EnsureRoot(names::w::settings), names::w::settings));
  EXPECT_EQ(package->OwnerOf(added.Root()), &added);

  // Targets found are remembered, a dangling one is looked up again: a part
  // added under its name is found.
  Part& late = package->AddPart(nullptr, "t/other", "word/gone.xml", "application/xml");
  const std::vector<Part*> again = main->PartsOfType("t/header");
  ASSERT_EQ(again.size(), 3u);
  EXPECT_EQ(again[0], headers[0]);
  EXPECT_EQ(again[1], headers[1]);
  EXPECT_EQ(again[2], &late);
}

TEST(OoxmlPackage, MainPartNeedsAWordContentType) {
  auto package = Open({
      {"[Content_Types].xml", kTypes},
      {"_rels/.rels",
       Rels("<Relationship Id=\"r\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
            "relationships/officeDocument\" Target=\"other.xml\"/>")},
      {"other.xml", "<a/>"},
  });
  EXPECT_EQ(package->MainDocumentPart(), nullptr);
}

// The main part is resolved once and again after a part is added: a main
// part added later is found.
TEST(OoxmlPackage, MainPartAddedAfterTheFirstLookupIsFound) {
  auto package = Open({
      {"[Content_Types].xml", kTypes},
      {"_rels/.rels", Rels("")},
  });
  ASSERT_EQ(package->MainDocumentPart(), nullptr);
  Part& added =
      package->AddPart(nullptr, RelationshipTypes::kOfficeDocument, "word/document.xml",
                       "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
  EXPECT_EQ(package->MainDocumentPart(), &added);
}

TEST(OoxmlPackage, SourcesOfAPartAreThePartsPointingAtIt) {
  auto package = Open({
      {"[Content_Types].xml", kTypes},
      {"_rels/.rels", Rels("<Relationship Id=\"r\" Type=\"t/x\" Target=\"b.xml\"/>")},
      {"b.xml", "<b/>"},
      {"_rels/b.xml.rels", Rels("<Relationship Id=\"r1\" Type=\"t/x\" Target=\"c.xml\"/>")},
      {"a.xml", "<a/>"},
      {"_rels/a.xml.rels", Rels("<Relationship Id=\"r1\" Type=\"t/x\" Target=\"c.xml\"/>"
                                "<Relationship Id=\"r2\" Type=\"t/y\" Target=\"/c.xml\"/>")},
      {"c.xml", "<c/>"},
  });
  Part* a = package->FindPart("a.xml");
  Part* b = package->FindPart("b.xml");
  Part* c = package->FindPart("c.xml");
  // Part order, each source once; the package's own relationship is no source.
  EXPECT_EQ(package->SourcesOf(*c), (std::vector<Part*>{b, a}));
  EXPECT_TRUE(package->SourcesOf(*b).empty());
  c->AddRelationship("t/z", *a);
  EXPECT_EQ(package->SourcesOf(*a), std::vector<Part*>{c}) << "an added relationship counts";
}

TEST(OoxmlFallbackZipStore, RefusesAmbiguousOrBrokenArchives) {
  auto refuse = [](const std::string& bytes, const char* message) {
    try {
      FallbackZipStore::Open(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      ADD_FAILURE() << "opened";
    } catch (const InvalidDataError& e) {
      EXPECT_STREQ(e.what(), message);
    }
  };
  refuse("not a zip", "File contains corrupted data.");
  refuse(testsupport::BuildPackage({{"[Content_Types].xml", kTypes}, {"a.xml", "1"}, {"A.xml", "2"}}),
         "The package contains part names that differ only in letter case.");
  refuse(testsupport::BuildPackage({{"a.xml", "1"}}), "The package has no [Content_Types].xml part.");
  const std::string ok =
      testsupport::BuildPackage({{"[content_types].XML", kTypes}, {"a.xml", "1"}, {"b.bin", "2"}});
  auto store = FallbackZipStore::Open(std::vector<std::uint8_t>(ok.begin(), ok.end()));
  ASSERT_EQ(store->Entries().size(), 1u);  // b.bin has no content type
  const auto bytes = store->ReadPart("A.XML");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "1");
}

TEST(OoxmlFallbackZipStore, APrefixReadStopsAtItsBound) {
  const std::string large(200'000, 'x');
  const std::string bytes = testsupport::BuildPackage({{"[Content_Types].xml", kTypes}, {"a.xml", large}});
  auto store = FallbackZipStore::Open(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(store->ReadPartPrefix("a.xml", 0).size(), 0u);
  EXPECT_EQ(store->ReadPartPrefix("a.xml", 100'001).size(), 100'001u);
  EXPECT_EQ(store->ReadPartPrefix("a.xml", 300'000), store->ReadPart("a.xml"));
}

}  // namespace
}  // namespace marlune::core::ooxml
