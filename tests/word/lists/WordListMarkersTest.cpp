/*
 * Checks the marker text that list paragraphs get, from counting through number formatting to the
 * final string. Most tests put small numbering definitions and a body through LoadList and compare
 * BodyMarkers with the expected texts in paragraph order. Others call the document-wide maps, the
 * story enumeration or FormatNumber directly. The last test reads a value that loading leaves
 * behind outside the document, so there the order of the loads matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/text/Utf.h"
#include "word/lists/ListFixture.h"
#include "word/lists/WordListMarkerMaps.h"
#include "word/lists/WordListMarkerText.h"
#include "word/lists/WordListStyles.h"

namespace marlune::word {
namespace {

using fixture::Abstract;
using fixture::BodyMarkers;
using fixture::Item;
using fixture::Level;
using fixture::LoadList;
using fixture::Num;
using Markers = std::vector<std::string>;

// Three decimal levels, each of which repeats the numbers of the levels above it. The placeholders
// count from one while w:ilvl counts from zero, so %1 stands for level 0.
const std::string kOutline =
    Abstract(1, Level(0, "decimal", "%1.") + Level(1, "decimal", "%1.%2.") + Level(2, "decimal", "%1.%2.%3"));

// The items have levels 0, 1, 1, 0, 1. The second level 0 item moves its counter to 2 and makes
// level 1 start again, which gives 2.1.
TEST(WordListMarkersTest, CountersFollowLevelsRestartsAndAncestors) {
  const std::string items = Item(1, 0) + Item(1, 1) + Item(1, 1) + Item(1, 0) + Item(1, 1);
  EXPECT_EQ(BodyMarkers(*LoadList(kOutline + Num(1, 1), items)),
            (Markers{"1.", "1.1.", "1.2.", "2.", "2.1."}));

  // With w:lvlRestart 0 the level 1 counter runs on past the new parent: after 1.1. and 1.2. the
  // last item becomes 2.3.
  const std::string neverRestarted =
      Abstract(1, Level(0, "decimal", "%1.") + Level(1, "decimal", "%1.%2.", "<w:lvlRestart w:val=\"0\"/>"));
  EXPECT_EQ(BodyMarkers(*LoadList(neverRestarted + Num(1, 1), items)),
            (Markers{"1.", "1.1.", "1.2.", "2.", "2.3."}));

  // A level 2 item with nothing before it still shows its ancestors at their start value, so the
  // marker is 1.1.1 and not 0.0.1.
  EXPECT_EQ(BodyMarkers(*LoadList(kOutline + Num(1, 1), Item(1, 2))), (Markers{"1.1.1"}));
}

// The document-wide maps: (text, level) and (level, number) per list
// paragraph, counted as the markers are; other paragraphs are not listed.
TEST(WordListMarkersTest, DocumentMapsGiveTextsLevelsAndNumbers) {
  const std::string neverRestarted =
      Abstract(1, Level(0, "decimal", "%1.") + Level(1, "decimal", "%1.%2.", "<w:lvlRestart w:val=\"0\"/>"));
  auto document = LoadList(neverRestarted + Num(1, 1),
                           Item(1, 0) + Item(1, 1) + Item(1, 1) + "<w:p/>" + Item(1, 0) + Item(1, 1));
  const ListMarkerTexts texts = WordDocumentTraversal::BuildListMarkers(*document);
  const ListIndices indices = WordDocumentTraversal::BuildListIndices(*document);
  std::vector<std::string> seen;
  for (pugi::xml_node p : core::ooxml::ElementChildren(document->BodyRoot(), core::ooxml::names::w::p)) {
    const auto text = texts.find(p);
    const auto index = indices.find(p);
    // Both maps have to cover the same paragraphs. The fatal form is needed because the index
    // iterator is dereferenced below after only the text iterator has been checked.
    ASSERT_EQ(text == texts.end(), index == indices.end());
    if (text == texts.end()) {
      seen.push_back("-");
      continue;
    }
    EXPECT_EQ(text->second.Level, index->second.Level);
    seen.push_back(core::text::Utf16ToUtf8(text->second.Text) + " " + std::to_string(index->second.Level) +
                   "/" + std::to_string(index->second.Number));
  }
  EXPECT_EQ(seen, (Markers{"1. 0/1", "1.1. 1/1", "1.2. 1/2", "-", "2. 0/2", "2.3. 1/3"}));
}

// Counters belong to the abstract definition, not to the w:num. List 1 counts 1 and 2, the start
// override makes list 2 begin at 10 and go on to 11, and list 1 then continues with 12 where it
// would otherwise show 3.
TEST(WordListMarkersTest, InstancesOfOneAbstractDefinitionShareCountersAndStartOverrides) {
  const std::string numbering =
      Abstract(1, Level(0, "decimal", "%1")) + Num(1, 1) +
      Num(2, 1, "<w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"10\"/></w:lvlOverride>");
  EXPECT_EQ(BodyMarkers(*LoadList(numbering, Item(1, 0) + Item(1, 0) + Item(2, 0) + Item(2, 0) + Item(1, 0))),
            (Markers{"1", "2", "10", "11", "12"}));

  // A w:nsid shared in another letter case makes the second definition the first.
  const std::string shared = Abstract(1, Level(0, "decimal", "%1"), "<w:nsid w:val=\"1A2B3C4D\"/>") +
                             Abstract(2, Level(0, "upperRoman", "%1"), "<w:nsid w:val=\"1a2b3c4d\"/>") +
                             Num(1, 1) + Num(2, 2);
  // The middle item reads 2 and not II: list 2 takes the counter as well as the decimal format of
  // the first definition.
  EXPECT_EQ(BodyMarkers(*LoadList(shared, Item(1, 0) + Item(2, 0) + Item(1, 0))), (Markers{"1", "2", "3"}));
}

// Each row makes a list of one item, so the start value is the number shown. Letters carry like
// digits, 27 being 26 + 1 and so aa. With w:isLgl the Roman IV is written as 4. Placeholders that
// name no usable level, %0 and the overlong one, stay as written, while %3 for an undefined level
// gives 0. An empty level text falls back to the number and a period, and format none leaves an
// empty marker.
TEST(WordListMarkersTest, LevelTextsAndFormats) {
  struct Case {
    std::string format;
    std::string text;
    int start;
    std::string extra;
    std::string marker;
  } cases[] = {
      {"none", "%1.", 1, "", ""},
      {"lowerLetter", "%1)", 27, "", "aa)"},
      {"upperRoman", "Bölüm %1", 4, "", "Bölüm IV"},
      {"upperRoman", "Bölüm %1", 4, "<w:isLgl/>", "Bölüm 4"},
      {"decimalZero", "%1.", 7, "", "07."},
      {"decimalZero", "%1.", 12, "", "12."},
      {"lowerRoman", "(%1)", 9, "", "(ix)"},
      {"decimal", "%0.%1", 3, "", "%0.3"},
      {"decimal", "%99999999999-%1", 3, "", "%99999999999-3"},
      {"decimal", "%3|%1", 3, "", "0|3"},
      {"ordinal", "%CurrentLevel.", 5, "", "5."},
      {"bullet", "o", 1, "", "o"},
      {"decimal", "", 4, "", "4."},
  };
  for (const Case& c : cases) {
    // The level is written out here because the Level helper fixes the start value at 1.
    const std::string level = "<w:lvl w:ilvl=\"0\"><w:start w:val=\"" + std::to_string(c.start) +
                              "\"/><w:numFmt w:val=\"" + c.format + "\"/><w:lvlText w:val=\"" + c.text +
                              "\"/>" + c.extra + "</w:lvl>";
    EXPECT_EQ(BodyMarkers(*LoadList(Abstract(1, level) + Num(1, 1), Item(1, 0))), (Markers{c.marker}))
        << c.format << " " << c.text;
  }
}

// Roman numerals have no zero or negatives, so 0 and -3 come out in decimal digits. The largest
// letter is M, hence 5000 is five of them, and a value in the millions throws instead of building
// a string of thousands of letters. For letters, 702 is 26 * 26 + 26 and the last two-letter
// value, so 703 is the first with three.
TEST(WordListMarkersTest, NumberFormattingEdges) {
  using WordDocumentTraversal::FormatNumber;
  EXPECT_EQ(FormatNumber(0, WordNumberFormat::DecimalZero), u"0");
  EXPECT_EQ(FormatNumber(0, WordNumberFormat::UpperRoman), u"0");
  EXPECT_EQ(FormatNumber(-3, WordNumberFormat::UpperRoman), u"-3");
  EXPECT_EQ(FormatNumber(5000, WordNumberFormat::UpperRoman), u"MMMMM");
  EXPECT_EQ(FormatNumber(702, WordNumberFormat::UpperLetter), u"ZZ");
  EXPECT_EQ(FormatNumber(703, WordNumberFormat::UpperLetter), u"AAA");
  EXPECT_EQ(FormatNumber(15, WordNumberFormat::Hex), u"15");
  EXPECT_THROW(FormatNumber(5'000'000, WordNumberFormat::UpperRoman), core::InvalidDataError);
}

TEST(WordListMarkersTest, BulletsAndSymbolFonts) {
  // The first two levels use characters that depend on a symbol font, and the expected markers are
  // ordinary Unicode bullets instead. Level 1 names its font in w:ascii alone, which is enough.
  // Level 2 has a picture bullet and no text, and is shown as a round bullet.
  const std::string symbol =
      "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xEF\x82\xB7\"/>"
      "<w:rPr><w:rFonts w:ascii=\"Symbol\" w:hAnsi=\"Symbol\"/></w:rPr></w:lvl>"
      "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"bullet\"/><w:lvlText w:val=\"\xEF\x82\xA7\"/>"
      "<w:rPr><w:rFonts w:ascii=\"Wingdings\"/></w:rPr></w:lvl>"
      "<w:lvl w:ilvl=\"2\"><w:numFmt w:val=\"bullet\"/><w:lvlPicBulletId w:val=\"4\"/></w:lvl>";
  EXPECT_EQ(BodyMarkers(*LoadList(Abstract(1, symbol) + Num(1, 1), Item(1, 0) + Item(1, 1) + Item(1, 2))),
            (Markers{"\u2022", "\u25AA", "\u2022"}));

  // Without a number format, template 04090021 makes a bullet list: the text stands as written.
  const std::string templated =
      Abstract(1, "<w:lvl w:ilvl=\"0\"><w:lvlText w:val=\"-\"/></w:lvl>", "<w:tmpl w:val=\"04090021\"/>");
  EXPECT_EQ(BodyMarkers(*LoadList(templated + Num(1, 1), Item(1, 0))), (Markers{"-"}));
}

// The header item uses the same numbering id as the two body items. Each story counts from the
// start, so the header shows 1. although the body has already reached 2.
TEST(WordListMarkersTest, HeaderStoriesCountOnTheirOwn) {
  const std::string header = "<w:hdr xmlns:w=\"" + fixture::kW + "\">" + Item(1, 0) + "</w:hdr>";
  const std::string body = Item(1, 0) + Item(1, 0) + "<w:sectPr><w:headerReference xmlns:r=\"" + fixture::kR +
                           "\" w:type=\"default\" r:id=\"rIdHeader\"/></w:sectPr>";
  auto document = LoadList(Abstract(1, Level(0, "decimal", "%1.")) + Num(1, 1), body, "",
                           {{"word/header1.xml", header, "header", "rIdHeader"}});
  const auto stories = WordDocumentTraversal::EnumerateListStories(*document);
  const auto markers = WordDocumentTraversal::BuildResolvedListMarkers(*document, stories, {});
  // Fatal checks, since the story and paragraph are indexed directly below. The body is story 0
  // and the header story 1.
  ASSERT_EQ(stories.size(), 2u);
  ASSERT_EQ(stories[1].size(), 1u);
  EXPECT_EQ(markers.at(stories[1][0]).Text, u"1.");
  EXPECT_EQ(markers.at(stories[0][1]).Text, u"2.");
}

TEST(WordListMarkersTest, LevelsBeyondTheTraversalLimitFail) {
  // Levels count from zero, so index 128 would be the 129th level. The definition has just three
  // levels, but the error concerns the limit and not the missing level.
  auto document = LoadList(kOutline + Num(1, 1), Item(1, 128));
  // The exception is caught by hand because its message is compared as well as its type.
  try {
    BodyMarkers(*document);
    FAIL() << "no error";
  } catch (const core::InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The Word list level 128 exceeds the 128-level traversal limit.");
  }
}

// The next id is the highest abstract id plus one, here 7 + 1 = 8. It is read without a document,
// after the loaded one has already been destroyed, so it is shared state that the latest load
// sets. Loading a document without numbering puts it back to 0.
TEST(WordListMarkersTest, LoadRecordsTheNextAbstractNumberId) {
  LoadList(Abstract(3, Level(0, "decimal", "%1")) + Abstract(7, Level(0, "decimal", "%1")), "<w:p/>");
  EXPECT_EQ(WordListStyles::NextAbstractNumberId(), 8);
  fixture::LoadBody("<w:p/>");
  EXPECT_EQ(WordListStyles::NextAbstractNumberId(), 0);
}

}  // namespace
}  // namespace marlune::word
