/*
 * Tests the helpers around a Word package: choosing alternate content, finding the part that owns
 * a node, embedded documents, settings, background colour, custom properties, the element walk and
 * the format catalogue. Most cases build a package with the fixture functions, load it and read
 * one value back. Where input must be refused, the test checks the error kind or its message.
 * Custom properties need a package whose root relationships are rewritten after it is built, which
 * CustomPropertiesPackage does.
 */
#include <gtest/gtest.h>

#include "WordFixture.h"
#include "core/Errors.h"
#include "core/ooxml/Elements.h"
#include "core/ooxml/Names.h"
#include "word/lists/WordElementWalk.h"
#include "word/package/WordAlternateContentResolver.h"
#include "word/package/WordEmbeddedDocument.h"
#include "word/package/WordFormatCatalog.h"
#include "word/package/WordPartOwnership.h"
#include "word/package/WordSettings.h"

namespace marlune::word {
namespace word_package_helpers_test {
namespace {

using namespace fixture;
namespace ooxml = core::ooxml;
namespace w = ooxml::names::w;

const std::string kMc = "http://schemas.openxmlformats.org/markup-compatibility/2006";

// Adds no wrapper, so the text must be a complete document with its namespaces declared.
std::unique_ptr<ooxml::XmlTree> Parse(const std::string& text) {
  return ooxml::XmlTree::Parse(std::vector<std::uint8_t>(text.begin(), text.end()));
}

TEST(WordAlternateContent, ChoosesTheFirstSupportedBranch) {
  struct Case {
    std::string content;
    std::string expected;  // local name of the effective child, "" for none
  };
  // Requires lists prefixes and all of them must be supported: "wps" takes the choice, "wps v"
  // falls back. A missing or blank Requires never selects the choice. Another prefix is judged by
  // the namespace it is bound to, so x passes with the 2012 Word namespace and fails with
  // urn:elsewhere. The last case shows that a nested AlternateContent is resolved too, down to
  // w:c.
  const Case cases[] = {
      {"<mc:Choice Requires=\"wps\"><w:a/></mc:Choice><mc:Fallback><w:b/></mc:Fallback>", "a"},
      {"<mc:Choice Requires=\"wps v\"><w:a/></mc:Choice><mc:Fallback><w:b/></mc:Fallback>", "b"},
      {"<mc:Choice><w:a/></mc:Choice><mc:Fallback><w:b/></mc:Fallback>", "b"},
      {"<mc:Choice Requires=\" \t\"><w:a/></mc:Choice>", ""},
      {"<mc:Choice Requires=\"x\" "
       "xmlns:x=\"http://schemas.microsoft.com/office/word/2012/wordml\"><w:a/></mc:Choice>",
       "a"},
      {"<mc:Choice Requires=\"x\" "
       "xmlns:x=\"urn:elsewhere\"><w:a/></mc:Choice><mc:Fallback><w:b/></mc:Fallback>",
       "b"},
      {"<mc:Choice "
       "Requires=\"wps\"><mc:AlternateContent><mc:Fallback><w:c/></mc:Fallback></mc:AlternateContent>"
       "</mc:Choice>",
       "c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    auto tree = Parse("<w:r xmlns:w=\"" + kW + "\" xmlns:mc=\"" + kMc + "\"><mc:AlternateContent>" +
                      c.content + "</mc:AlternateContent><w:t/></w:r>");
    const auto children = WordAlternateContentResolver::EnumerateEffectiveChildren(tree->Root());
    // The w:t after the alternate content is there in each case, so one child means that no branch
    // was chosen. The test must stop on a mismatch, since children[0] is read next.
    ASSERT_EQ(children.size(), c.expected.empty() ? 1u : 2u);
    if (!c.expected.empty()) {
      EXPECT_EQ(ooxml::LocalName(children[0]), c.expected);
    }
    // The sibling still comes after the chosen content, so document order is kept.
    EXPECT_TRUE(ooxml::Is(children.back(), w::t));
  }
}

TEST(WordPartOwnership, ResolvesTheStoryPart) {
  auto document = LoadBody(
      "<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
      {{"word/header1.xml", Story("hdr"), "header", "rIdH"},
       {"word/footnotes.xml", Story("footnotes", "<w:footnote w:id=\"1\"><w:p><w:r/></w:p></w:footnote>"),
        "footnotes", "rIdN"}});
  ooxml::Part& main = document->MainDocumentPartRoot();
  EXPECT_EQ(&WordPartOwnership::Resolve(*document, ooxml::FirstElement(document->BodyRoot())), &main);
  // A node made in the scratch tree sits in no part of the package and counts as belonging to the
  // main part.
  EXPECT_EQ(&WordPartOwnership::Resolve(*document, ooxml::AppendElement(document->Scratch(), w::p)), &main);
  ooxml::Part* header = document->Package().FindPart("word/header1.xml");
  EXPECT_EQ(&WordPartOwnership::Resolve(*document, ooxml::FirstElement(header->Root())), header);
  ooxml::Part* notes = document->Package().FindPart("word/footnotes.xml");
  // A run deep inside a footnote, to show that the owner is found from the tree around the node
  // and not from its parent alone.
  const pugi::xml_node run = ooxml::FirstDescendant(notes->Root(), w::r);
  EXPECT_EQ(&WordPartOwnership::Resolve(*document, run), notes);
  EXPECT_EQ(WordPartOwnership::TryResolve(*document, run), notes);

  // The fragment's root names endnotes, but this document has no endnotes part. Resolve then
  // throws with the name of the part it wanted, and TryResolve returns null for the same node.
  auto plain = LoadBody("<w:p/>");
  auto tree = Parse(Story("endnotes", "<w:endnote><w:p/></w:endnote>"));
  try {
    WordPartOwnership::Resolve(*plain, ooxml::FirstDescendant(tree->Root(), w::p));
    FAIL();
  } catch (const core::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "EndnotesPart is missing.");
  }
  EXPECT_EQ(WordPartOwnership::TryResolve(*plain, ooxml::FirstDescendant(tree->Root(), w::p)), nullptr);
}

TEST(WordEmbeddedDocument, NeedsItsImportPart) {
  auto document = LoadBody("<w:altChunk r:id=\"rIdA\"/><w:altChunk/><w:altChunk r:id=\"nope\"/>",
                           {{"word/chunk.xml", "<html/>", "aFChunk", "rIdA"}});
  // Three chunks: one with a good id, one without an id and one whose id leads nowhere.
  const auto chunks = ooxml::ChildElementList(document->BodyRoot());
  EXPECT_EQ(WordEmbeddedDocument(document.get(), chunks[0]).ImportPart().Name(), "word/chunk.xml");
  // The constructor itself throws, so an object that exists has its part.
  EXPECT_THROW(WordEmbeddedDocument(document.get(), chunks[1]), core::InvalidOperationError);
  try {
    WordEmbeddedDocument(document.get(), chunks[2]);
    FAIL();
  } catch (const core::InvalidOperationError& e) {
    EXPECT_STREQ(e.what(), "Could not find an alternative format part with id 'nope'.");
  }

  // A header's chunk whose part the main document part holds is found there.
  auto headed =
      LoadBody("<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rIdH\"/></w:sectPr>",
               {{"word/header1.xml",
                 "<w:hdr xmlns:w=\"" + kW + "\" xmlns:r=\"" + kR + "\"><w:altChunk r:id=\"rIdA\"/></w:hdr>",
                 "header", "rIdH"},
                {"word/chunk.xml", "<html/>", "aFChunk", "rIdA"}});
  // The header has no relationships of its own, so rIdA can only be found through the main part.
  const pugi::xml_node inHeader = ooxml::FirstElement(headed->Package().FindPart("word/header1.xml")->Root());
  EXPECT_EQ(WordEmbeddedDocument(headed.get(), inHeader).ImportPart().Name(), "word/chunk.xml");
}

TEST(WordSettings, ReadsOnOffValuesAndAddsAMissingPart) {
  auto document = LoadBody(
      "<w:p/>",
      {{"word/settings.xml",
        "<w:settings xmlns:w=\"" + kW +
            "\"><w:gutterAtTop/><w:updateFields w:val=\"0\"/><w:defaultTabStop w:val=\"708\"/>"
            "<w:compat><w:noColumnBalance/></w:compat><w:docVars><w:docVar w:name=\"a\" w:val=\"1\"/>"
            "<w:docVar w:name=\"a\" w:val=\"2\"/><w:docVar w:val=\"x\"/></w:docVars></w:settings>",
        "settings", "rIdS"},
       {"word/styles.xml",
        "<w:styles xmlns:w=\"" + kW +
            "\"><w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\"/></w:rPr></w:rPrDefault>"
            "</w:docDefaults></w:styles>",
        "styles", "rIdY"}});
  // An on/off element without a value is on, w:val="0" is off and a missing element is off.
  WordSettings& settings = document->Settings();
  EXPECT_TRUE(settings.GutterAtTop());
  EXPECT_FALSE(settings.UpdateFieldsOnOpen());
  EXPECT_FALSE(settings.MirrorMargins());
  EXPECT_EQ(settings.DefaultTabStop(), 708);
  // The font comes from the document defaults in the styles part, not from the settings part.
  EXPECT_EQ(settings.FontFamily(), "Calibri");
  EXPECT_EQ(settings.FontFamilyEastAsia(), std::nullopt);
  EXPECT_TRUE(document->CompatibilitySettings().DoNotBalanceTextColumns());
  EXPECT_FALSE(document->CompatibilitySettings().SplitPageBreakAndParagraphMark());
  // Of two variables with the same name the later value wins, and one without a name is dropped,
  // so three elements give one variable.
  ASSERT_EQ(document->DocumentVariables().Variables().size(), 1u);
  EXPECT_EQ(document->DocumentVariables().Variables()[0].second, "2");
  // There is no endnote position in the file; docEnd is the default.
  EXPECT_EQ(document->DocumentEndnotePosition(), "docEnd");

  auto bare = LoadBody("<w:p/>");
  EXPECT_EQ(bare->DocumentEndnotePosition(), "docEnd");
  // A missing tab stop reads as 0, not as some default width.
  EXPECT_EQ(bare->Settings().DefaultTabStop(), 0);
  // The package had no settings part when it was built, so the setters below have one to write to.
  EXPECT_NE(bare->MainDocumentPartRoot().FirstPartOfType(ooxml::RelationshipTypes::kSettings), nullptr);
  bare->SetDocumentEndnotePosition("sectEnd");
  EXPECT_EQ(bare->DocumentEndnotePosition(), "sectEnd");

  bare->Settings().SetUpdateFieldsOnOpen(true);
  bare->Settings().SetDefaultTabStop(720);
  EXPECT_TRUE(bare->Settings().UpdateFieldsOnOpen());
  EXPECT_EQ(bare->Settings().DefaultTabStop(), 720);
  WordCompatibilitySettings& compat = bare->CompatibilitySettings();
  compat.SetSplitPageBreakAndParagraphMark(true);
  EXPECT_TRUE(compat.SplitPageBreakAndParagraphMark());
  compat.SetSplitPageBreakAndParagraphMark(false);
  EXPECT_FALSE(compat.SplitPageBreakAndParagraphMark());
  compat.SetCompatibilityMode(15);
  // The exact XML also shows that switching the option off above removed its element: the
  // compatibility mode is the only child left.
  const pugi::xml_node compatElement = ooxml::FirstChild(WordSettings::FindSettings(*bare), w::compat);
  EXPECT_EQ(
      ooxml::OuterXml(compatElement),
      "<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/"
      "word\" w:val=\"15\"/></w:compat>");
  // Mode 0 removes the setting instead of writing a zero.
  compat.SetCompatibilityMode(0);
  EXPECT_EQ(ooxml::ElementChildCount(compatElement), 0);
}

TEST(WordBackground, ParsesHexOnly) {
  // A hex colour reads back unchanged; "auto" is not a colour and gives none.
  for (const auto& [color, expected] : std::vector<std::pair<std::string, std::optional<std::string>>>{
           {"FF0000", "FF0000"}, {"auto", std::nullopt}, {"", std::nullopt}}) {
    // Written out in full because w:background goes before w:body, where Document leaves no room
    // for it.
    auto document = LoadBytes(Docx("<w:document xmlns:w=\"" + kW + "\"><w:background w:color=\"" + color +
                                   "\"/><w:body/></w:document>"));
    const auto parsed = document->Background().Color();
    EXPECT_EQ(parsed ? std::optional(parsed->ToRgbHex()) : std::nullopt, expected) << color;
  }
}

const std::string kCustom = "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
const std::string kVt = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";

std::string CustomPropertiesPackage(const std::string& properties) {
  std::vector<std::pair<std::string, std::string>> entries =
      testsupport::ReadPackage(Docx(Document("<w:p/>")));
  // Entry 1 is the root relationships in the order Docx writes. The replacement must repeat the
  // officeDocument relationship, or the main part could not be found. It is patched here because
  // an ExtraPart can be linked from the main part but not from the package root.
  entries[1].second =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"" +
      kRel + "officeDocument\" Target=\"word/document.xml\"/><Relationship Id=\"rId2\" Type=\"" + kRel +
      "custom-properties\" Target=\"docProps/custom.xml\"/></Relationships>";
  entries.emplace_back("docProps/custom.xml", "<Properties xmlns=\"" + kCustom + "\" xmlns:vt=\"" + kVt +
                                                  "\">" + properties + "</Properties>");
  return testsupport::BuildPackage(entries);
}

TEST(WordCustomProperties, LoadOrFailTheLoad) {
  // Blanks around a number are ignored and the case of a boolean does not matter: " 42 " gives 42
  // and TRUE gives true.
  auto document = LoadBytes(CustomPropertiesPackage(
      "<property name=\"n\"><vt:i4> 42 </vt:i4></property><property "
      "name=\"b\"><vt:bool>TRUE</vt:bool></property>"
      "<property name=\"t\"><vt:lpwstr>x</vt:lpwstr></property>"
      "<property name=\"d\"><vt:filetime>2024-02-29T10:20:30Z</vt:filetime></property>"));
  // The properties keep the order of the file, so the checks below go by index.
  const auto& table = document->CustomProperties().Properties();
  ASSERT_EQ(table.size(), 4u);
  EXPECT_EQ(std::get<std::int32_t>(table[0].second.value), 42);
  EXPECT_EQ(std::get<bool>(table[1].second.value), true);
  EXPECT_EQ(table[3].second.type, WordCustomPropertyType::DateTime);

  // Each of these stops the whole load. A bad word or digit is a format error, 99999999999 does
  // not fit 32 bits and overflows, and an empty number counts as a null argument. A repeated or
  // missing name is an invalid operation.
  const std::pair<std::string, std::string> failures[] = {
      {"<property name=\"b\"><vt:bool>yes</vt:bool></property>", "FormatError"},
      {"<property name=\"n\"><vt:i4>4x</vt:i4></property>", "FormatError"},
      {"<property name=\"n\"><vt:i4>99999999999</vt:i4></property>", "OverflowError"},
      {"<property name=\"n\"><vt:i4/></property>", "ArgumentNullError"},
      {"<property name=\"a\"><vt:lpwstr/></property><property name=\"a\"><vt:lpwstr/></property>",
       "InvalidOperationError"},
      {"<property><vt:lpwstr/></property>", "InvalidOperationError"},
  };
  for (const auto& [properties, kind] : failures) {
    SCOPED_TRACE(properties);
    try {
      LoadBytes(CustomPropertiesPackage(properties));
      // Reached when nothing was thrown; it does not end the test, so the remaining cases still
      // run.
      ADD_FAILURE() << "loaded";
    } catch (const core::Error& e) {
      EXPECT_STREQ(e.KindName(), kind.c_str());
    }
  }
}

TEST(WordElementWalk, NextStaysInsideTheRoot) {
  auto tree = Parse("<w:body xmlns:w=\"" + kW +
                    "\"><w:p><w:pPr><w:x/></w:pPr><w:r><w:t/></w:r></w:p><w:p/></w:body>");
  const pugi::xml_node first = ooxml::FirstElement(tree->Root());
  // The last argument says whether to enter the children. Without entering, the walk from its own
  // root is over at once and does not move on to the next paragraph.
  EXPECT_FALSE(WordElementWalk::Next(first, first, false));
  std::vector<std::string> seen;
  // From w:p it goes to pPr, skips w:x because formatting is not entered, then visits r and t. The
  // second w:p lies outside the root, so the walk stops there.
  for (pugi::xml_node e = WordElementWalk::Next(first, first, true); e;
       e = WordElementWalk::Next(e, first, !WordElementWalk::IsFormattingOrText(e))) {
    seen.emplace_back(ooxml::LocalName(e));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"pPr", "r", "t"}));
  EXPECT_TRUE(
      WordElementWalker::DescendantsContain(first, [](pugi::xml_node e) { return ooxml::Is(e, w::t); }));
  // The predicate accepts anything and the answer is still false: the last paragraph is empty, and
  // the element itself is not one of its descendants.
  EXPECT_FALSE(WordElementWalker::DescendantsContain(ooxml::LastElement(tree->Root()),
                                                     [](pugi::xml_node) { return true; }));
}

}  // namespace
}  // namespace word_package_helpers_test
}  // namespace marlune::word

namespace marlune::word {
namespace word_package_helpers_test {
namespace {

TEST(WordFormatCatalog, SixFormatsAndTheContract) {
  const auto& formats = WordFormatCatalog::Formats();
  // Stops the test on a wrong count, as fixed positions are read below.
  ASSERT_EQ(formats.size(), 6u);
  EXPECT_EQ(formats[5].Id(), "Word.Dotm");
  EXPECT_TRUE(formats[5].IsTemplate() && formats[5].CanCarryMacros());
  EXPECT_FALSE(formats[2].IsTemplate() || formats[2].CanCarryMacros());
  // The extension is trimmed, put in lower case and given its dot: "DOCX " becomes ".docx".
  EXPECT_EQ(core::OfficeFormatDescriptor(" X ", "DOCX ", false, true, true, false).Extension(), ".docx");
  // A first argument of blanks alone is refused.
  EXPECT_THROW(core::OfficeFormatDescriptor(" ", ".x", false, false, false, false), core::ArgumentError);

  // No contract at all is allowed and maps to a default.
  EXPECT_EQ(OfficeOpenXmlContractMappings::ToOpenXml(nullptr).TargetFileFormatFlags, 1u);
  EXPECT_EQ(OfficeOpenXmlContractMappings::ToOpenXml(6), 0x40000000u);
  WordLoadOptions options;
  options.Contract = OpenXmlContract{};
  // A mode outside the supported ones. The document is otherwise valid, so the error comes from
  // the options, and it is raised by the load and not by this assignment.
  options.Contract->MarkupCompatibilityMode = 3;
  try {
    fixture::LoadBytes(fixture::Docx(fixture::Document("<w:p/>")), &options);
    FAIL();
  } catch (const core::ArgumentOutOfRangeError& e) {
    EXPECT_STREQ(e.what(), "Unsupported markup-compatibility mode.");
  }
}

}  // namespace
}  // namespace word_package_helpers_test
}  // namespace marlune::word
