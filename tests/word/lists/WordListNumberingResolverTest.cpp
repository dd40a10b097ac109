/*
 * Checks how a paragraph finds its numbering and what the definition of a list level contains.
 * Resolution goes from the paragraph's own properties to its style, the style's ancestors and the
 * levels linked to a style, and ends in a numbering id and level or in nothing. The definitions
 * are built once per document, and ListInfo values are made from them. Two kinds of scope, for
 * markers and for catalogs, change what lookups on a document return until the scope ends.
 * Definitions and infos refer to XML nodes, so the document has to stay alive while they are used.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/Errors.h"
#include "word/lists/ListFixture.h"
#include "word/lists/WordListInfo.h"
#include "word/lists/WordListNumberingResolver.h"
#include "word/lists/WordListScopes.h"
#include "word/paragraphs/WordParagraph.h"

namespace marlune::word {
namespace {

using fixture::Abstract;
using fixture::Level;
using fixture::LoadList;
using fixture::Num;
using WordListNumberingResolver::ListNumberingReference;

// Makes a paragraph style. With an empty basedOn no w:basedOn is written, so the style ends its
// inheritance chain.
std::string Style(const std::string& id, const std::string& pPr, const std::string& basedOn = "") {
  return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\">" +
         (basedOn.empty() ? "" : "<w:basedOn w:val=\"" + basedOn + "\"/>") + "<w:pPr>" + pPr +
         "</w:pPr></w:style>";
}

std::string NumPr(const std::string& content) {
  return "<w:numPr>" + content + "</w:numPr>";
}

// Resolves the first body paragraph without passing a style catalog, so the numbering is looked up
// from the document alone.
std::optional<ListNumberingReference> ResolveFirst(WordDocument& document) {
  const pugi::xml_node p = core::ooxml::FirstChild(document.BodyRoot(), core::ooxml::names::w::p);
  return WordListNumberingResolver::TryResolve(WordParagraph(document, p));
}

TEST(WordListNumberingResolverTest, ParagraphStyleAndLevelLinks) {
  // Levels 1 and 4 name a paragraph style through w:pStyle, and two instances, 3 and 5, share the
  // definition. That lets the cases tell a link found by level from a numbering id given by a
  // style.
  const std::string numbering =
      Abstract(1, Level(0, "decimal", "%1") + Level(1, "decimal", "%2", "<w:pStyle w:val=\"Linked\"/>") +
                      Level(4, "decimal", "%5", "<w:pStyle w:val=\"OnlyLinked\"/>")) +
      Num(3, 1) + Num(5, 1);
  const std::string styles = Style("Five", NumPr("<w:numId w:val=\"5\"/>")) +
                             Style("Linked", NumPr("<w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/>")) +
                             Style("OnlyLinked", "") + Style("Off", NumPr("<w:numId w:val=\"3\"/>"));
  // A direct numbering id of 0 switches numbering off even though the style sets 3. Id and level
  // may come from different places: style Five gives 5 and the paragraph gives level 2. The level
  // that names Linked wins over the style's own w:ilvl, so the result is level 1 and not 0.
  // OnlyLinked has no numbering properties and is found through level 4, with 3 taken from the two
  // instances. A negative level is raised to 0.
  struct Case {
    std::string pPr;
    std::optional<std::pair<int, int>> expected;
  } cases[] = {
      {"<w:pStyle w:val=\"Off\"/>" + NumPr("<w:numId w:val=\"0\"/>"), std::nullopt},
      {"<w:pStyle w:val=\"Five\"/>" + NumPr("<w:ilvl w:val=\"2\"/>"), std::pair{5, 2}},
      {"<w:pStyle w:val=\"Linked\"/>", std::pair{3, 1}},
      {"<w:pStyle w:val=\"OnlyLinked\"/>", std::pair{3, 4}},
      {NumPr("<w:ilvl w:val=\"-2\"/><w:numId w:val=\"3\"/>"), std::pair{3, 0}},
      {"<w:pStyle w:val=\"Missing\"/>", std::nullopt},
  };
  for (const Case& c : cases) {
    auto document = LoadList(numbering, "<w:p><w:pPr>" + c.pPr + "</w:pPr></w:p>", styles);
    const auto resolved = ResolveFirst(*document);
    // The expected value is dereferenced below once a result is present, so a mismatch in presence
    // has to end the test here.
    ASSERT_EQ(resolved.has_value(), c.expected.has_value()) << c.pPr;
    if (resolved) {
      EXPECT_EQ(std::pair(resolved->NumberId, resolved->Level), *c.expected) << c.pPr;
    }
  }
}

// A paragraph without a style takes the default paragraph style's
// numbering; the default mark may sit on the styles-with-effects copy of a
// style the styles part already holds.
TEST(WordListNumberingResolverTest, TheDefaultMarkOfTheStylesWithEffectsPartCounts) {
  auto document =
      LoadList(Abstract(1, Level(0, "decimal", "%1")) + Num(3, 1), "<w:p><w:r><w:t>x</w:t></w:r></w:p>",
               Style("Normal", NumPr("<w:ilvl w:val=\"0\"/><w:numId w:val=\"3\"/>")));
  // The second styles part is added after loading. It repeats the style Normal with the default
  // mark but without numbering, while the styles part has the numbering but not the mark.
  core::ooxml::Part& effects = document->Package().AddPart(
      &document->MainDocumentPartRoot(),
      "http://schemas.microsoft.com/office/2007/relationships/stylesWithEffects",
      "word/stylesWithEffects.xml", "application/vnd.ms-word.stylesWithEffects+xml");
  const pugi::xml_node style = core::ooxml::AppendElement(effects.EnsureRoot(core::ooxml::names::w::styles),
                                                          core::ooxml::names::w::style);
  core::ooxml::SetAttribute(style, core::ooxml::names::w::type, "paragraph");
  core::ooxml::SetAttribute(style, core::ooxml::names::w::defaultAttr, "1");
  core::ooxml::SetAttribute(style, core::ooxml::names::w::styleId, "Normal");

  const auto catalog = WordListNumberingResolver::CreateStyleCatalog(*document);
  EXPECT_EQ(catalog->DefaultParagraphStyleId(), "Normal");
  const pugi::xml_node p = core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::p);
  // The paragraph names no style, so it reaches list 3 only if the catalog joins the two copies:
  // the mark from one and the numbering properties from the other.
  const auto resolved = WordListNumberingResolver::TryResolve(WordParagraph(*document, p), {}, catalog.get());
  ASSERT_TRUE(resolved);
  EXPECT_EQ(std::pair(resolved->NumberId, resolved->Level), std::pair(3, 0));
}

TEST(WordListNumberingResolverTest, StyleChainDepthIsLimited) {
  // Builds S0 based on S1 and so on, with the last style based on nothing. The length is thus the
  // number of styles visited from S0.
  const auto chain = [](int length) {
    std::string styles;
    for (int i = 0; i < length; ++i)
      styles += Style("S" + std::to_string(i), "", i + 1 < length ? "S" + std::to_string(i + 1) : "");
    return styles;
  };
  // A chain of 256 styles is followed to its end and yields no numbering, since none of the styles
  // has any. One style more fails with an error, which keeps a long chain from being mistaken for
  // a paragraph without a list.
  auto fits = LoadList("", "<w:p><w:pPr><w:pStyle w:val=\"S0\"/></w:pPr></w:p>", chain(256));
  EXPECT_FALSE(ResolveFirst(*fits));
  auto deep = LoadList("", "<w:p><w:pPr><w:pStyle w:val=\"S0\"/></w:pPr></w:p>", chain(257));
  try {
    ResolveFirst(*deep);
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "Word style inheritance exceeds the supported depth.");
  }
}

TEST(WordListNumberingResolverTest, LevelDefinitionsReadTheirOverridesAndMarkerRuns) {
  // Level 0 exists in both places with different start values, 7 here and 3 in the abstract
  // definition. Level 5 exists only as an override.
  const std::string override =
      "<w:lvlOverride w:ilvl=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"7\"/><w:numFmt "
      "w:val=\"upperLetter\"/>"
      "<w:lvlText w:val=\"%1)\"/><w:lvlJc w:val=\" center \"/><w:rPr><w:sz w:val=\"21\"/></w:rPr></w:lvl>"
      "</w:lvlOverride><w:lvlOverride w:ilvl=\"5\"><w:lvl w:ilvl=\"5\"><w:numFmt w:val=\"decimal\"/>"
      "</w:lvl></w:lvlOverride>";
  const std::string abstract = Abstract(
      1, "<w:lvl w:ilvl=\"0\"><w:start w:val=\"3\"/><w:lvlRestart w:val=\"0\"/></w:lvl>" +
             Level(1, "decimal", "%2",
                   "<w:lvlJc w:val=\"end\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr>"
                   "<w:rPr><w:sz w:val=\"0\"/><w:w w:val=\"80\"/></w:rPr>") +
             Level(2, "decimal", "%3",
                   "<w:lvlJc w:val=\"Center\"/><w:rPr><w:sz w:val=\"-4\"/><w:w w:val=\"90%\"/></w:rPr>"));
  auto document = LoadList(abstract + Num(1, 1, override), "<w:p/>");
  const ListNumberingDefinitions definitions =
      WordDocumentTraversal::BuildListNumberingDefinitions(*document);
  const ListNumberingDefinition& number = definitions.at(1);
  const ListLevelDefinition& first = *number.FindLevel(0);
  // The start value and restart level come from the abstract level, while the number format,
  // alignment and font size below come from the override's level. A restart level of 0 is a real
  // value meaning no restart, unlike the empty one of level 5.
  EXPECT_EQ(first.StartValue, 3);
  EXPECT_EQ(first.RestartLevel, 0);
  EXPECT_EQ(first.NumberFormat, WordNumberFormat::UpperLetter);
  // The override writes the alignment with spaces around it, which are ignored. Letter case isn't:
  // the capitalised Center of level 2 gives no alignment further down.
  EXPECT_EQ(first.Justification, WordListLevelAlignment::Center);
  // w:sz counts half points, so 21 becomes 10.5. Sizes of 0 and -4 are not accepted and leave the
  // size empty, as checked below for levels 1 and 2.
  EXPECT_EQ(first.MarkerFontSize, 10.5);
  EXPECT_EQ(number.FindLevel(1)->Justification, WordListLevelAlignment::Right);
  // The level's own indentation element, besides the two values read from it.
  const pugi::xml_node indentation = number.FindLevel(1)->Indentation;
  EXPECT_STREQ(indentation.name(), "w:ind");
  // Two steps up from w:ind, past w:pPr, is the w:lvl. This shows that the node lies in the level
  // it was read from.
  EXPECT_STREQ(indentation.parent().parent().attribute("w:ilvl").value(), "1");
  EXPECT_EQ(number.FindLevel(1)->LeftIndent, 720);
  EXPECT_EQ(number.FindLevel(1)->HangingIndent, 360);
  EXPECT_FALSE(first.Indentation);
  EXPECT_FALSE(number.FindLevel(1)->MarkerFontSize);
  EXPECT_FALSE(number.FindLevel(2)->Justification);
  EXPECT_FALSE(number.FindLevel(2)->MarkerFontSize);
  // The marker's character width, as a number or as a percent.
  EXPECT_EQ(number.FindLevel(1)->MarkerCharacterScale, 80);
  EXPECT_EQ(number.FindLevel(2)->MarkerCharacterScale, 90);
  ASSERT_NE(number.FindLevel(5), nullptr);
  // No w:start is given for this level, so the value falls back to 1.
  EXPECT_EQ(number.FindLevel(5)->StartValue, 1);
  EXPECT_FALSE(number.FindLevel(5)->RestartLevel);
}

// List information normally comes from the document itself. While a marker map is installed, a
// paragraph missing from the map counts as having no list, even if its own properties name one.
TEST(WordListNumberingResolverTest, ListInformationFollowsTheInstalledMarkers) {
  auto document = LoadList(Abstract(1, Level(0, "decimal", "%1.")) + Num(1, 1),
                           fixture::Item(1, 0) + fixture::Item(1, 0));
  const pugi::xml_node first = core::ooxml::FirstChild(document->BodyRoot(), core::ooxml::names::w::p);
  const pugi::xml_node second = core::ooxml::NextElement(first);
  const WordParagraph paragraph(*document, second);
  ASSERT_TRUE(WordDocumentTraversal::GetListInfo(paragraph));
  EXPECT_EQ(WordDocumentTraversal::GetListInfo(paragraph)->Numbered, true);

  auto markers = std::make_shared<ResolvedListMarkers>();
  // Just the first paragraph is entered, so the second one shows what happens to a list paragraph
  // the map leaves out.
  markers->emplace(first, ResolvedListMarker{u"1.", 0, 1, false, {}});
  {
    const ListInfoSnapshotScope scope = WordDocumentTraversal::UseResolvedListMarkers(*document, markers);
    EXPECT_TRUE(WordDocumentTraversal::GetListInfo(WordParagraph(*document, first)));
    EXPECT_FALSE(WordDocumentTraversal::GetListInfo(paragraph));
  }
  // The inner block has ended the scope, and the lookup goes back to the document's numbering.
  EXPECT_TRUE(WordDocumentTraversal::GetListInfo(paragraph));
}

// List information is a value: equal member by member (a NaN font size
// equal to a NaN, the tab stops by their element), hashed alike when equal,
// and printed member by member in order.
TEST(WordListNumberingResolverTest, ListInformationIsComparedHashedAndPrintedByValue) {
  const std::string abstract = Abstract(
      1, Level(0, "upperRoman", "%1.",
               "<w:suff w:val=\"space\"/><w:lvlJc w:val=\"center\"/><w:pPr><w:tabs><w:tab w:val=\"num\" "
               "w:pos=\"720\"/></w:tabs><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr><w:rPr><w:rFonts "
               "w:ascii=\"Symbol\"/><w:b/><w:sz w:val=\"21\"/></w:rPr>"));
  auto document = LoadList(abstract + Num(1, 1), "<w:p/>");
  const ListNumberingDefinitions definitions =
      WordDocumentTraversal::BuildListNumberingDefinitions(*document);
  // The arguments after the definitions are the numbering id and the level.
  const ListInfo info = WordDocumentTraversal::CreateListInfo(definitions, 1, 0);
  // Members without a value print nothing after the equals sign, booleans print as True or False,
  // and the tab stops print as their XML. The font size shows the half-point conversion of 21 to
  // 10.5.
  EXPECT_EQ(
      info.ToString(),
      "ListInfo { Level = 0, StartValue = 1, NumberFormat = UpperRoman, LevelText = %1., LegalNumbering = "
      "False, HasMarker = True, Numbered = True, LeftIndent = 720, HangingIndent = 360, MarkerFontFamily = "
      "Symbol, MarkerBold = True, MarkerItalic = , MarkerColor = , MarkerFontSize = 10.5, "
      "MarkerCharacterScale = , MarkerCharacterSpacing = , Justification = Center, Suffix = Space, "
      "PictureBulletId = , TabStops = <w:tabs><w:tab w:val=\"num\" w:pos=\"720\"/></w:tabs> }");
  EXPECT_EQ(
      ListInfo().ToString(),
      "ListInfo { Level = 0, StartValue = 1, NumberFormat = , LevelText = , LegalNumbering = False, "
      "HasMarker = True, Numbered = True, LeftIndent = , HangingIndent = , MarkerFontFamily = , MarkerBold "
      "= , MarkerItalic = , MarkerColor = , MarkerFontSize = , MarkerCharacterScale = , "
      "MarkerCharacterSpacing = , Justification = , Suffix = , PictureBulletId = , TabStops =  }");

  // Returns a copy of info with one change, so a case differs from the original in just the member
  // it is about.
  const auto with = [&](auto change) {
    ListInfo changed = info;
    change(changed);
    return changed;
  };
  const double nan = std::nan("");
  // The same document is read a second time. The new definitions hold their own copy of the tab
  // stops, so an info made from them differs from the first although its content is the same.
  const ListNumberingDefinitions rebuilt = WordDocumentTraversal::BuildListNumberingDefinitions(*document);
  struct Case {
    ListInfo a;
    ListInfo b;
    bool equal;
    const char* why;
  } cases[] = {
      {info, WordDocumentTraversal::CreateListInfo(definitions, 1, 0), true, "the same level again"},
      {with([&](ListInfo& i) { i.MarkerFontSize = nan; }),
       with([&](ListInfo& i) { i.MarkerFontSize = -nan; }), true, "NaN font sizes"},
      {info, with([&](ListInfo& i) { i.MarkerFontSize = nan; }), false, "a NaN against a size"},
      {info, with([](ListInfo& i) { i.MarkerFontSize.reset(); }), false, "no size against a size"},
      {info, with([](ListInfo& i) { i.Level = 1; }), false, "another level"},
      {info, with([](ListInfo& i) { i.Suffix = WordListLevelSuffix::Tab; }), false, "another suffix"},
      {info, WordDocumentTraversal::CreateListInfo(rebuilt, 1, 0), false, "another copy of the tab stops"},
  };
  // A NaN never equals itself under the built-in comparison, so the NaN case depends on the
  // special rule, and the two signs must also hash alike. Hashes are compared for equal pairs
  // only, because unequal values may share one.
  for (const Case& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.why;
    if (c.equal) {
      EXPECT_EQ(c.a.GetHashCode(), c.b.GetHashCode()) << c.why;
    }
  }
}

TEST(WordListNumberingResolverTest, CatalogScopesNestPerDocument) {
  auto document = LoadList("", "<w:p/>");
  EXPECT_EQ(WordDocumentTraversal::GetActiveListNumberingCatalog(*document), nullptr);
  {
    // The outermost scope creates the catalog, and the null checks before and after show that none
    // is active outside it.
    const ListNumberingCatalogScope outer = WordDocumentTraversal::UseListNumberingCatalog(*document);
    ASSERT_NE(WordDocumentTraversal::GetActiveListNumberingCatalog(*document), nullptr);
    {
      const ListNumberingCatalogScope inner = WordDocumentTraversal::UseListNumberingCatalog(*document);
      // A nested scope on the same document reuses the active catalog instead of building another.
      EXPECT_EQ(inner.Catalog(), outer.Catalog());
    }
    // Ending the inner scope must leave the outer catalog in place, since the outer scope still
    // relies on it.
    EXPECT_EQ(WordDocumentTraversal::GetActiveListNumberingCatalog(*document), outer.Catalog().get());
  }
  EXPECT_EQ(WordDocumentTraversal::GetActiveListNumberingCatalog(*document), nullptr);
}

}  // namespace
}  // namespace marlune::word
