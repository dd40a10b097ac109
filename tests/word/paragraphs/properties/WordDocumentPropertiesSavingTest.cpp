/*
 * Checks that document-level data survives a save: custom properties, document variables,
 * bibliography sources, company and manager, together with the word and character statistics. The
 * tests build a package in memory, load it and change it through the document's facades.
 * SavedAndReopened then turns it into bytes and loads a second document from them. The assertions
 * look both at the raw XML of the written part and at what the reopened facade reads, since the
 * two can differ. Read-only documents and values of the wrong type are checked through the errors
 * they raise.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../WordFixture.h"
#include "../../WordPackageSave.h"
#include "core/Errors.h"
#include "core/io/OfficeDocumentLifecycle.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "core/ooxml/Package.h"
#include "core/ooxml/XmlTree.h"
#include "support/PackageBuilder.h"
#include "word/package/WordDocument.h"
#include "word/package/WordLoadOptions.h"
#include "word/paragraphs/properties/WordDocumentProperties.h"
#include "word/package/WordSettings.h"
#include "word/paragraphs/WordParagraph.h"
#include "word/sections/WordSection.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
using fixture::kRel;
using fixture::kW;

const std::string kCustomNs = "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
const std::string kVtNs = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";
const std::string kBibliographyNs = "http://schemas.openxmlformats.org/officeDocument/2006/bibliography";

// A package of the body with extra package-level parts (name, relationship type, content).
std::string PackageWith(const std::string& body, const std::vector<fixture::ExtraPart>& mainParts,
                        const std::vector<std::pair<std::string, std::string>>& packageParts) {
  // Only the relationships of the extra package parts are written here. The caller still has to
  // add an entry with the same name that holds the content.
  auto entries = testsupport::ReadPackage(fixture::Docx(fixture::Document(body), mainParts));
  std::string rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      kRel + "officeDocument\" Target=\"word/document.xml\"/>";
  // rId1 is taken by the main document, so the extra parts count from rId2.
  int id = 2;
  for (const auto& [name, type] : packageParts) {
    rels += "<Relationship Id=\"rId" + std::to_string(id++) + "\" Type=\"" + kRel + type + "\" Target=\"" +
            name + "\"/>";
  }
  // The whole relationships entry is replaced, so package relationships that the fixture wrote
  // there are gone afterwards.
  for (auto& [name, content] : entries)
    if (name == "_rels/.rels") content = rels + "</Relationships>";
  return testsupport::BuildPackage(entries);
}

std::unique_ptr<WordDocument> SavedAndReopened(WordDocument& document) {
  // Has to come before the package is turned into bytes, so that edits held in the facades' tables
  // are in the parts by then.
  document.PrepareForSaving();
  return fixture::LoadBytes(fixture::SavePackage(document.Package()));
}

std::unique_ptr<WordDocument> LoadReadOnly(const std::string& bytes) {
  WordLoadOptions options;
  options.AccessMode = core::DocumentAccessMode::ReadOnly;
  return fixture::LoadBytes(bytes, &options);
}

// A missing part gives a null node, which tests as false, so callers can assert on the result
// before they read from it. The node belongs to the document's tree and must not be used after the
// document is gone.
pugi::xml_node PartRoot(WordDocument& document, std::string_view name) {
  ox::Part* part = document.Package().FindPart(name);
  return part == nullptr ? pugi::xml_node() : part->Root();
}

// Kind and message must match in full. An action that throws nothing is recorded as a failure
// without ending the test, and an exception that is not a core::Error is not caught here.
void ExpectError(const std::function<void()>& action, const char* kind, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error";
  } catch (const core::Error& error) {
    EXPECT_STREQ(error.KindName(), kind);
    EXPECT_EQ(error.what(), message);
  }
}

TEST(WordCustomPropertiesSaving, EveryValueKindComesBackAfterASaveAndReopen) {
  using T = WordCustomPropertyType;
  // A leap day with a time in whole seconds, so the text form needs no fraction:
  // 2024-02-29T10:20:30Z.
  const auto date = std::chrono::sys_days(std::chrono::year(2024) / 2 / 29) + std::chrono::hours(10) +
                    std::chrono::minutes(20) + std::chrono::seconds(30);
  struct Case {
    const char* name;
    WordCustomProperty property;
    const char* written;  // the value element as saved
  };
  // The type is left out, given as None or given explicitly. With None the value decides: the
  // int32 7 becomes vt:i4. With Binary a text is taken as Base64, so "AAH+" is saved as the same
  // vt:blob as the bytes 0, 1, 254.
  const std::vector<Case> cases = {
      {"bool", WordCustomProperty(true), "<vt:bool>true</vt:bool>"},
      {"text", WordCustomProperty("Kuzey A.Ş."), "<vt:lpwstr>Kuzey A.Ş.</vt:lpwstr>"},
      {"date", WordCustomProperty(date), "<vt:filetime>2024-02-29T10:20:30Z</vt:filetime>"},
      {"int32", WordCustomProperty(std::int32_t{-42}), "<vt:i4>-42</vt:i4>"},
      {"int64", WordCustomProperty(std::int64_t{1} << 40), "<vt:i8>1099511627776</vt:i8>"},
      {"double", WordCustomProperty(0.1), "<vt:r4>0.1</vt:r4>"},
      {"bytes", WordCustomProperty(std::vector<std::uint8_t>{0, 1, 254}), "<vt:blob>AAH+</vt:blob>"},
      {"untyped number", WordCustomProperty(std::int32_t{7}, T::None), "<vt:i4>7</vt:i4>"},
      {"binary from Base64 text", WordCustomProperty(std::string("AAH+"), T::Binary),
       "<vt:blob>AAH+</vt:blob>"},
  };
  auto document = fixture::LoadBody("<w:p/>");
  // The order of these calls is the order of the table and of the saved elements, which is why the
  // loop below can pair them by index.
  for (const Case& c : cases) document->CustomProperties().Set(c.name, c.property);
  auto reopened = SavedAndReopened(*document);

  const pugi::xml_node root = PartRoot(*reopened, "docProps/custom.xml");
  ASSERT_TRUE(root);
  const auto& table = reopened->CustomProperties().Properties();
  // The lookups below use fixed indexes into the table, so a wrong size has to stop the test here.
  ASSERT_EQ(table.size(), cases.size());
  std::size_t index = 0;
  for (pugi::xml_node element : ox::ElementChildren(root, ox::names::op::property)) {
    const Case& c = cases[index];
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(element.attribute("fmtid").value(), "{D5CDD505-2E9C-101B-9397-08002B2CF9AE}");
    // Property ids start at 2: the first case gets 2, the ninth gets 10.
    EXPECT_EQ(element.attribute("pid").as_int(), static_cast<int>(index) + 2);
    EXPECT_EQ(ox::OuterXml(ox::FirstElement(element)), c.written);
    EXPECT_EQ(table[index].first, c.name);
    ++index;
  }
  EXPECT_EQ(std::get<bool>(table[0].second.value), true);
  EXPECT_EQ(std::get<std::string>(table[1].second.value), "Kuzey A.Ş.");
  // Date() gives an optional: the time point for a date, nothing for the text property checked at
  // the end.
  EXPECT_EQ(table[2].second.Date(), date);
  EXPECT_EQ(std::get<std::int32_t>(table[3].second.value), -42);
  EXPECT_EQ(std::get<std::int64_t>(table[4].second.value), std::int64_t{1} << 40);
  // Compared exactly. The value must be read back in double precision although its element is
  // vt:r4, because 0.1 rounded to a float is a different number.
  EXPECT_EQ(std::get<double>(table[5].second.value), 0.1);
  EXPECT_EQ(std::get<std::vector<std::uint8_t>>(table[6].second.value), (std::vector<std::uint8_t>{0, 1, 254}));
  EXPECT_EQ(table[6].second.type, T::Binary);
  EXPECT_EQ(table[1].second.Date(), std::nullopt);
}

TEST(WordCustomPropertiesSaving, AnExistingPropertyIsReplacedInPlaceAndPidsRenumberFromTwo) {
  const std::string custom =
      "<Properties xmlns=\"" + kCustomNs + "\" xmlns:vt=\"" + kVtNs +
      "\"><property fmtid=\"{x}\" pid=\"7\" name=\"Kalan\"><vt:lpwstr>a</vt:lpwstr></property>"
      "<property fmtid=\"{x}\" pid=\"9\" name=\"Liste\"><vt:vector size=\"1\" baseType=\"lpwstr\">"
      "<vt:lpwstr>x</vt:lpwstr></vt:vector></property></Properties>";
  // This names the part in the package relationships; the entry added next supplies its content.
  auto entries =
      testsupport::ReadPackage(PackageWith("<w:p/>", {}, {{"docProps/custom.xml", "custom-properties"}}));
  entries.emplace_back("docProps/custom.xml", custom);
  auto document = fixture::LoadBytes(testsupport::BuildPackage(entries));
  // Setting a name that exists keeps its place in the table. "Kalan" therefore stays first and its
  // pid goes from 7 to 2, while "Liste" goes from 9 to 3.
  document->CustomProperties().Set("Kalan", WordCustomProperty("b"));
  auto reopened = SavedAndReopened(*document);

  const pugi::xml_node root = PartRoot(*reopened, "docProps/custom.xml");
  std::vector<std::string> written;
  for (pugi::xml_node element : ox::ElementChildren(root, ox::names::op::property))
    written.push_back(std::string(element.attribute("name").value()) + " " + element.attribute("pid").value() +
                      " " + ox::OuterXml(ox::FirstElement(element)));
  // The table's order: both were rewritten, the vector as it was read.
  EXPECT_EQ(written, (std::vector<std::string>{
                         "Kalan 2 <vt:lpwstr>b</vt:lpwstr>",
                         "Liste 3 <vt:vector size=\"1\" baseType=\"lpwstr\"><vt:lpwstr>x</vt:lpwstr></vt:vector>"}));
  // The vector is reported as text, yet its element was written back with its vt:vector markup
  // intact.
  EXPECT_EQ(reopened->CustomProperties().Properties()[1].second.type, WordCustomPropertyType::Text);
}

TEST(WordCustomPropertiesSaving, ValuesThatDoNotFitTheirTypeAndReadOnlyPackagesAreRefused) {
  auto document = fixture::LoadBody("<w:p/>");
  WordCustomProperties& properties = document->CustomProperties();
  using T = WordCustomPropertyType;
  // No value is converted to fit the requested type: the text "true" is no Boolean, and an int32
  // is not widened to a Number.
  const std::pair<T, WordCustomProperty::Value> misfits[] = {
      {T::Boolean, std::string("true")},
      {T::DateTime, std::int32_t{1}},
      {T::Integer, 1.5},
      {T::Number, std::int32_t{1}},
  };
  for (const auto& misfit : misfits) {
    // The message is compared character by character, so its spelling and the space at its end are
    // part of the check.
    ExpectError([&] { properties.Add("x", misfit.first, misfit.second); }, "InvalidDataError",
                "propertyValue of uknown ");
  }
  // Binary does accept a string, but the Base64 is checked when the property is added, not later
  // during the save.
  ExpectError([&] { properties.Add("x", T::Binary, std::string("not Base64!")); }, "FormatError",
              "The input is not a valid Base-64 string.");
  // A value that already holds bytes is passed through without any decoding.
  EXPECT_EQ(WordCustomProperties::GetBinaryValue(std::vector<std::uint8_t>{9}), std::vector<std::uint8_t>{9});
  EXPECT_TRUE(WordCustomProperty::ParseBinaryProperty("").empty());

  auto readOnly = LoadReadOnly(fixture::Docx(fixture::Document("<w:p/>")));
  readOnly->CustomProperties().CreateCustomProperty();  // an empty table needs no part
  // Changing the table in memory is allowed on a read-only document. The error comes only when the
  // filled table has to be written into a part; the variables below behave the same way.
  readOnly->CustomProperties().Set("x", WordCustomProperty(true));
  ExpectError([&] { readOnly->CustomProperties().CreateCustomProperty(); }, "ArgumentError",
              "Document is read only!");
  readOnly->DocumentVariables().Set("x", "1");
  ExpectError([&] { readOnly->DocumentVariables().CreateDocumentVariables(); }, "ArgumentError",
              "Document is read only!");
}

TEST(WordDocumentVariablesSaving, TheSettingsHoldExactlyTheTableAfterASave) {
  const std::string settings = "<w:settings xmlns:w=\"" + kW +
                               "\"><w:defaultTabStop w:val=\"708\"/><w:rsids/><w:docVars>"
                               "<w:docVar w:name=\"a\" w:val=\"1\"/><w:docVar w:name=\"b\" w:val=\"2\"/>"
                               "<w:docVar w:val=\"isimsiz\"/></w:docVars></w:settings>";
  struct Case {
    const char* name;
    std::vector<fixture::ExtraPart> parts;
    std::vector<std::pair<std::string, std::string>> expected;
    std::vector<std::string> settingsChildren;
  };
  // The removal of "b" and the settings of each case are applied to its table. "edited" turns a=1,
  // b=2 into a=3, c=4, with "a" still first. Without a settings part, removing "b" does nothing
  // and the save creates the part. When the table ends up empty, the w:docVars element disappears
  // but the other settings stay.
  const std::vector<Case> cases = {
      {"edited", {{"word/settings.xml", settings, "settings", "rIdS"}}, {{"a", "3"}, {"c", "4"}},
       {"w:defaultTabStop", "w:rsids", "w:docVars"}},
      {"no settings part", {}, {{"c", "4"}}, {"w:docVars"}},
      {"emptied", {{"word/settings.xml", settings, "settings", "rIdS"}}, {}, {"w:defaultTabStop", "w:rsids"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto document = fixture::LoadBody("<w:p/>", c.parts);
    WordDocumentVariables& variables = document->DocumentVariables();
    variables.Remove("b");
    if (c.expected.empty()) variables.Remove("a");
    for (const auto& [name, value] : c.expected) variables.Set(name, value);
    auto reopened = SavedAndReopened(*document);
    EXPECT_EQ(reopened->DocumentVariables().Variables(), c.expected);
    std::vector<std::string> children;
    for (pugi::xml_node child : ox::ElementChildren(WordSettings::FindSettings(*reopened)))
      children.emplace_back(child.name());
    EXPECT_EQ(children, c.settingsChildren);
  }
  // The nameless variable went with the rewrite.
  auto document = fixture::LoadBody("<w:p/>", {{"word/settings.xml", settings, "settings", "rIdS"}});
  // No variable was changed in this document, yet the save rewrites the list: three w:docVar
  // elements go in and two come out.
  auto reopened = SavedAndReopened(*document);
  const pugi::xml_node docVars = ox::FirstChild(WordSettings::FindSettings(*reopened), ox::names::w::docVars);
  EXPECT_EQ(ox::ElementChildCount(docVars), 2);
}

// The b prefix is not declared here, so the text parses only inside an element that declares it,
// as b:Sources does.
std::string Source(const std::string& tag, const std::string& title) {
  return "<b:Source><b:Tag>" + tag + "</b:Tag><b:Title>" + title + "</b:Title></b:Source>";
}

TEST(WordBibliographySaving, SourcesAreWrittenAsANewRootAndAnEmptyTableDropsThePart) {
  const std::string sources = "<b:Sources xmlns:b=\"" + kBibliographyNs + "\">" + Source("Ada", "Notlar") +
                              Source("Bab", "Makine") + "</b:Sources>";
  auto entries = testsupport::ReadPackage(fixture::Docx(
      fixture::Document("<w:p/>"), {{"word/customXml/item1.xml", sources, "customXml", "rIdB"}}));
  for (auto& [name, content] : entries) {
    // The loader goes by content type when it looks for a bibliography. Without this override the
    // part would have the package's default type and the table would stay empty.
    if (name == "[Content_Types].xml")
      content.insert(content.find("</Types>"),
                     "<Override PartName=\"/word/customXml/item1.xml\" ContentType=\"application/Bibliography+xml\"/>");
  }
  auto document = fixture::LoadBytes(testsupport::BuildPackage(entries));
  WordBibliography& bibliography = document->Bibliography();
  ASSERT_EQ(bibliography.Sources().size(), 2u);
  bibliography.Remove("Ada");
  // A source set under another tag is written with that tag.
  bibliography.Set({bibliography.Sources()[0].second.source, "Cem"});
  auto reopened = SavedAndReopened(*document);

  const pugi::xml_node root = PartRoot(*reopened, "word/customXml/item1.xml");
  EXPECT_EQ(ox::OuterXml(root), "<b:Sources xmlns:b=\"" + kBibliographyNs + "\">" + Source("Bab", "Makine") +
                                    Source("Cem", "Makine") + "</b:Sources>");
  ASSERT_EQ(reopened->Bibliography().Sources().size(), 2u);
  EXPECT_EQ(reopened->Bibliography().Sources()[1].first, "Cem");

  reopened->Bibliography().Remove("Bab");
  reopened->Bibliography().Remove("Cem");
  auto emptied = SavedAndReopened(*reopened);
  // Removing the last source removes the part itself, not just its content.
  EXPECT_TRUE(emptied->MainDocumentPartRoot().PartsOfType(ox::RelationshipTypes::kCustomXml).empty());
}

// The counterpart of the previous test, where an override declares the content type. Here the part
// is written correctly but typed application/xml, so the result has to be checked in the part's
// XML: the reopened facade shows no sources.
TEST(WordBibliographySaving, ANewPartIsPlainXmlThatTheLoaderDoesNotTakeForABibliography) {
  auto source = fixture::LoadBody(
      "<w:p/>", {{"word/customXml/item1.xml",
                  "<b:Sources xmlns:b=\"" + kBibliographyNs + "\">" + Source("Ada", "Notlar") + "</b:Sources>",
                  "customXml", "rIdB"}});
  // application/xml by the package default: not a bibliography part for the loader.
  EXPECT_TRUE(source->Bibliography().Sources().empty());
  // Points into the tree of the first document, which therefore has to stay alive until the second
  // one has been saved.
  const pugi::xml_node element = ox::FirstChild(PartRoot(*source, "word/customXml/item1.xml"), ox::names::b::Source);

  auto document = fixture::LoadBody("<w:p/>");
  document->Bibliography().SaveBibliography();  // nothing to write, no part
  EXPECT_TRUE(document->MainDocumentPartRoot().PartsOfType(ox::RelationshipTypes::kCustomXml).empty());
  document->Bibliography().Set({element, "Ada"});
  auto reopened = SavedAndReopened(*document);
  const auto parts = reopened->MainDocumentPartRoot().PartsOfType(ox::RelationshipTypes::kCustomXml);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0]->ContentType(), "application/xml");
  EXPECT_EQ(ox::OuterXml(parts[0]->Root()),
            "<b:Sources xmlns:b=\"" + kBibliographyNs + "\">" + Source("Ada", "Notlar") + "</b:Sources>");
  EXPECT_TRUE(reopened->Bibliography().Sources().empty());
}

TEST(WordApplicationPropertiesSaving, CompanyAndManagerAreWrittenIntoANewPart) {
  auto document = fixture::LoadBody("<w:p/>");
  // An absent company reads as an empty text, an absent manager as no value at all.
  EXPECT_EQ(document->ApplicationProperties().Company(), "");
  EXPECT_EQ(document->ApplicationProperties().Manager(), std::nullopt);
  document->ApplicationProperties().SetCompany("Kuzey A.Ş.");
  document->ApplicationProperties().SetManager("Ayşe");
  auto reopened = SavedAndReopened(*document);
  EXPECT_EQ(reopened->ApplicationProperties().Company(), "Kuzey A.Ş.");
  EXPECT_EQ(reopened->ApplicationProperties().Manager(), "Ayşe");

  reopened->ApplicationProperties().SetCompany("Güney");
  // Setting no value removes the element. This second round works on the part that the first save
  // created, and afterwards Company is the only child left.
  reopened->ApplicationProperties().SetManager(std::nullopt);
  auto again = SavedAndReopened(*reopened);
  EXPECT_EQ(again->ApplicationProperties().Company(), "Güney");
  EXPECT_EQ(again->ApplicationProperties().Manager(), std::nullopt);
  EXPECT_EQ(ox::ElementChildCount(again->ApplicationProperties().GetProperties()), 1);
}

std::string Paragraph(const std::string& text) {
  // xml:space="preserve" keeps the paragraph that consists of two spaces from losing its text.
  return "<w:p><w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r></w:p>";
}

TEST(WordDocumentStatistics, CountsTheApplicationFiguresOrTheParagraphTexts) {
  const auto app = [](const std::string& content) {
    return std::pair<std::string, std::string>{"docProps/app.xml", content};
  };
  const std::string extended = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
  struct Case {
    const char* name;
    std::string body;
    std::string properties;  // children of ap:Properties; no part when empty
    std::int32_t words;
    std::int32_t characters;
  };
  // Words: "a b" gives 2, the blank paragraph 0 and the last one 3, since a tab and a line break
  // separate words too. Characters: 2 + 0 + 5 = 7, because spaces are not counted while the tab
  // and the break are.
  const std::string body = Paragraph("a b") + Paragraph("  ") +
                           "<w:p><w:r><w:t>c</w:t><w:tab/><w:t>d</w:t><w:br/><w:t>e</w:t></w:r></w:p>";
  // Stored figures win over counting, and spaces around them are ignored. A figure must be
  // readable as a whole: "4x" is not taken as 4 but makes the paragraphs be counted.
  const std::vector<Case> cases = {
      {"counted", body, "", 5, 7},
      {"stored", body, "<Words> 42 </Words><Characters>17</Characters>", 42, 17},
      {"unreadable figures", body, "<Words>4x</Words><Characters>çok</Characters>", 5, 7},
      {"no spaces counted", Paragraph("a b") + Paragraph("c d"), "", 4, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An app.xml part needs its package relationship, so the cases with stored figures go through
    // PackageWith and add the content afterwards.
    auto entries = testsupport::ReadPackage(
        c.properties.empty() ? fixture::Docx(fixture::Document(c.body))
                             : PackageWith(c.body, {}, {{"docProps/app.xml", "extended-properties"}}));
    if (!c.properties.empty())
      entries.push_back(app("<Properties xmlns=\"" + extended + "\">" + c.properties + "</Properties>"));
    auto document = fixture::LoadBytes(testsupport::BuildPackage(entries));
    EXPECT_EQ(document->Statistics().Words(), c.words);
    EXPECT_EQ(document->Statistics().Characters(), c.characters);
  }
  // A fixed list counts only its own paragraphs, read when the facade was made.
  auto document = fixture::LoadBody(Paragraph("a b c") + Paragraph("d"));
  std::vector<WordParagraph> all = WordSection::GetParagraphsOfAllSections(*document);
  const WordDocumentStatistics first(*document, {all.front()});
  // After this edit the fixed list still counts the old text "a b c", which is 3 words. Statistics
  // taken from the document afterwards see "x" and "d", which is 2.
  all.front().SetText(u"x");
  EXPECT_EQ(first.ParagraphTextsForCounting(), std::vector<std::u16string>{u"a b c"});
  EXPECT_EQ(first.Words(), 3);
  EXPECT_EQ(document->Statistics().Words(), 2);
}

}  // namespace
}  // namespace marlune::word
