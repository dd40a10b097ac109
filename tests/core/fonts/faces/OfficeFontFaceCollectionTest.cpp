/*
 * Registers crafted and installed fonts in a face collection and checks which face draws which
 * part of a text. A family list and a descriptor go in, and out comes either one face for the
 * whole text or a plan of runs, each with the family that should draw it. FontOf builds fonts with
 * a chosen character coverage, and Plan flattens a plan into strings that are easy to compare.
 * Answers are memoised inside the collection, so registering or merging faces must not leave old
 * answers behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "../../FontFixture.h"
#include "core/fonts/faces/OfficeFontFaceCollection.h"
#include "core/fonts/faces/OfficeFontProgramLoadRequest.h"
#include "core/text/Utf.h"

namespace {

using marlune::core::fonts::FontBytes;
using marlune::core::fonts::OfficeFontFaceCollection;
using marlune::core::fonts::OfficeFontFaceDescriptor;
using marlune::core::fonts::OfficeFontUnicodeRange;
using marlune::core::fonts::OfficeFontUnicodeRangeSet;
using marlune::core::text::Utf16ToUtf8;
using marlune::test::Bytes;
using marlune::test::CraftedFont;
using marlune::test::Format4Subtable;
using marlune::test::LoadInstalledFont;

// An OpenType/CFF file that maps exactly the given characters.
FontBytes FontOf(std::u16string_view characters) {
  CraftedFont font;
  // The number spells the tag "OTTO", which marks an OpenType file with CFF outlines.
  font.Scaler = 0x4F54544F;
  // The outline table holds filler bytes. That is enough for registration, which needs the table
  // to be present, but such a font is of no use for drawing.
  font.ExtraTables = {{"CFF ", std::string(8, '\1')}};
  std::vector<std::pair<char32_t, std::uint16_t>> map;
  // Glyph 0 is the one for missing characters, so it needs an advance of its own before the
  // characters get theirs.
  font.Advances = {500};
  for (const char16_t c : characters) map.emplace_back(c, static_cast<std::uint16_t>(font.Advances.size()));
  for (std::size_t i = 0; i < characters.size(); ++i) font.Advances.push_back(500);
  // A format 4 table lists its segments by ascending character code, while callers may pass the
  // characters in any order.
  std::sort(map.begin(), map.end());
  // Platform 3 with encoding 1 is the Windows Unicode table for 16-bit characters.
  font.Cmaps = {{3, 1, Format4Subtable(map)}};
  return Bytes(font.Build());
}

const OfficeFontFaceDescriptor kRegular = OfficeFontFaceDescriptor::FromStyle(0);

// "text|family" per run.
std::vector<std::string> Plan(const OfficeFontFaceCollection& fonts, std::u16string_view text,
                              std::u16string_view families) {
  // A run is shown as its text, a bar and its family, and the order of the runs is that of the
  // text.
  std::vector<std::string> runs;
  // Held in a variable because the call returns a pointer to the list, which has to stay alive
  // during the loop.
  const OfficeFontFaceCollection::Runs plan = fonts.PlanFallbackRuns(text, families, kRegular);
  for (const auto& run : *plan) runs.push_back(Utf16ToUtf8(run.Text) + "|" + Utf16ToUtf8(run.FontFamily));
  return runs;
}

using Runs = std::vector<std::string>;

// A load request holds its own copies: later changes to the caller's bytes
// or coordinates do not reach it; a blank name is trimmed.
TEST(OfficeFontProgramLoadRequest, CopiesWhatItIsGiven) {
  std::string bytes{1, 2, 3};
  marlune::core::fonts::OfficeFontProgramLoadRequest::Coordinates axes{{"wght", 700.0f}};
  const marlune::core::fonts::OfficeFontProgramLoadRequest request(
      u"  Open Sans ", axes, 1024, marlune::core::fonts::OfficeFontContainerFormat::Woff, 1, bytes);
  // Changed after the request was built, so a request that merely referred to the caller's data
  // would show the 9 and the extra axis below.
  bytes[0] = 9;
  axes["wdth"] = 75.0f;
  EXPECT_EQ(request.FamilyName(), u"Open Sans");
  EXPECT_EQ(*request.FontData(), (std::string{1, 2, 3}));
  ASSERT_EQ(request.VariationCoordinates().size(), 1u);
  EXPECT_EQ(request.VariationCoordinates().at("wght"), 700.0f);
  EXPECT_EQ(request.ContainerFormat(), marlune::core::fonts::OfficeFontContainerFormat::Woff);
  EXPECT_EQ(request.Style(), 1);
  EXPECT_EQ(request.MaximumDecodedBytes(), 1024);
  const marlune::core::fonts::OfficeFontProgramLoadRequest plain(
      u"X", std::nullopt, 1, marlune::core::fonts::OfficeFontContainerFormat::Sfnt, 0, {});
  // Absent coordinates read as an empty map, so readers need not tell the two apart.
  EXPECT_TRUE(plain.VariationCoordinates().empty());
}

// A run goes on as long as its face can draw the next character. Only when that face fails is the
// family list searched again from its start.
TEST(OfficeFontFaceCollection, PlansRunsByCoverage) {
  OfficeFontFaceCollection none;
  EXPECT_TRUE(none.PlanFallbackRuns(u"", u"Letters", kRegular)->empty());
  // With no faces registered, the text stays in one run under the caller's list, trimmed at its
  // ends.
  EXPECT_EQ(Plan(none, u"ab", u" Letters, Digits "), (Runs{"ab|Letters, Digits"}));

  OfficeFontFaceCollection fonts;
  // Both fonts have a space, so coverage alone does not settle who draws it; the text before it
  // does.
  ASSERT_TRUE(fonts.TryAdd(u" Letters ", FontOf(u"abc "), 0));
  ASSERT_TRUE(fonts.TryAdd(u"Digits", FontOf(u"12 "), 0));
  EXPECT_EQ(fonts.Faces()[0]->FamilyName, u"Letters");
  EXPECT_EQ(fonts.Faces()[0]->ResourceFamilyName, u"Letters") << "all of Unicode keeps the family name";
  EXPECT_TRUE(fonts.PlanFallbackRuns(u"", u"Letters", kRegular)->empty());
  // A character that no face covers gets a run of its own even between two runs of the same face:
  // "a", the Hebrew letter and "b" stay three runs. Neighbouring uncovered characters share one
  // run.
  struct Case {
    std::u16string text, families;
    Runs runs;
  };
  // Runs drawn by a registered face name it quoted; the caller's list stays
  // as it stands (an uncovered character in a list that names a face is
  // quoted as that name).
  const Case cases[] = {
      {u"ab c", u"Letters", {"ab c|\"Letters\""}},
      // The space stays with the face before it, though Digits comes first.
      {u"ab 1", u"Digits, Letters", {"ab |\"Letters\"", "1|\"Digits\""}},
      {u"a\nb", u"Digits, Letters", {"a\nb|\"Letters\""}},
      {u"a\u05D0b", u"Letters", {"a|\"Letters\"", "\u05D0|\"Letters\"", "b|\"Letters\""}},
      {u"\u05D0\u05D1", u"Letters, Digits", {"\u05D0\u05D1|Letters, Digits"}},
      {u"1 a", u"Nothing", {"1 a|Nothing"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Plan(fonts, c.text, c.families), c.runs) << Utf16ToUtf8(c.text);

  OfficeFontFaceCollection::Face face;
  // Here one face must cover the entire text, unlike in a plan, which may split it.
  EXPECT_TRUE(fonts.TryResolveFaceForText(u"\n", u"Digits, Letters", kRegular, face));
  EXPECT_EQ(face->FamilyName, u"Digits") << "line feeds need no glyph: the first candidate";
  // Digits comes first in the list but lacks both letters, so the search moves on to Letters.
  EXPECT_TRUE(fonts.TryResolveFaceForText(u"c a", u"Digits, Letters", kRegular, face));
  EXPECT_EQ(face->FamilyName, u"Letters");
  // "c" is only in Letters and "1" only in Digits, so neither face covers both.
  EXPECT_FALSE(fonts.TryResolveFaceForText(u"c1", u"Digits, Letters", kRegular, face));
  // A failed search clears the result, which still held the face of the call before.
  EXPECT_FALSE(face);
  // An empty text finds no face here, whereas ResolveForText with an empty text takes the first
  // candidate.
  EXPECT_FALSE(fonts.TryResolveFaceForText(u"", u"Letters", kRegular, face));
  EXPECT_FALSE(fonts.TryResolveFaceForText(u"a", u"  ", kRegular, face));
}

TEST(OfficeFontFaceCollection, RangeRestrictedFacesAreNamedApartAndQuoted) {
  OfficeFontFaceCollection fonts;
  // The font itself maps a, b and c, so this range is the only thing that keeps "c" away from it.
  const OfficeFontUnicodeRangeSet ab({OfficeFontUnicodeRange(u'a', u'b')});
  ASSERT_TRUE(fonts.TryAdd(u"Serif", FontOf(u"abc"), 0, ab));
  const std::string resource = Utf16ToUtf8(fonts.Faces()[0]->ResourceFamilyName);
  // A face limited to ranges needs a name of its own, since another face of the same family may
  // cover other characters. The name is the family plus a suffix ending in eight hexadecimal
  // digits.
  EXPECT_TRUE(std::regex_match(resource, std::regex("Serif__vantrelox_[0-9a-f]{8}"))) << resource;
  // c is in the font but outside its ranges.
  EXPECT_EQ(Plan(fonts, u"abc", u"Serif"), (Runs{"ab|\"" + resource + "\"", "c|Serif"}));
  // Asked for by its resource name, the face is not held to its ranges.
  EXPECT_EQ(Plan(fonts, u"abc", fonts.Faces()[0]->ResourceFamilyName), (Runs{"abc|\"" + resource + "\""}));
  // Family, data content and ranges match the first face; only the style differs, and that must be
  // enough for another resource name.
  ASSERT_TRUE(fonts.TryAdd(u"Serif", FontOf(u"abc"), 1, ab));
  EXPECT_NE(fonts.Faces()[1]->ResourceFamilyName, fonts.Faces()[0]->ResourceFamilyName)
      << "the style is hashed";
}

TEST(OfficeFontFaceCollection, ReplacesInPlaceAndPrefersTheLastRegistered) {
  OfficeFontFaceCollection fonts;
  // Kept in a variable so that the check below can recognise this very buffer among fonts with the
  // same content.
  const FontBytes second = FontOf(u"ab");
  ASSERT_TRUE(fonts.TryAdd(u"Sans", FontOf(u"ab"), 0));
  ASSERT_TRUE(fonts.TryAdd(u"Other", FontOf(u"ab"), 0));
  // The family matches in any case, and style and ranges are the same, so this replaces the first
  // face and the count stays at two.
  ASSERT_TRUE(fonts.TryAdd(u"SANS", second, 0));
  ASSERT_EQ(fonts.Count(), 2u);
  EXPECT_EQ(fonts.Faces()[0]->FontData, second) << "replaced at its position";

  // Two faces of one family that tie: the later one wins.
  ASSERT_TRUE(fonts.TryAdd(u"Sans", FontOf(u"ab"), 0,
                           OfficeFontUnicodeRangeSet({OfficeFontUnicodeRange(0, 0xFFFF)})));
  OfficeFontFaceCollection::Face face;
  ASSERT_TRUE(fonts.TryResolveFaceForText(u"a", u"Sans", kRegular, face));
  // The ranges set this face apart from the unrestricted "Sans", so it was added as a third entry
  // and did not replace the first.
  EXPECT_EQ(face, fonts.Faces()[2]);

  // Copies are independent; a merge replaces the faces it matches.
  const auto copy = fonts.Clone();
  ASSERT_TRUE(copy->TryAdd(u"Extra", FontOf(u"z"), 0));
  EXPECT_EQ(fonts.Count(), 3u);
  // The copy holds the three faces and "Extra". Merging it adds only "Extra", merging the
  // collection into itself adds nothing, and a null pointer is skipped.
  fonts.AddRange(copy.get()).AddRange(&fonts).AddRange(nullptr);
  EXPECT_EQ(fonts.Count(), 4u);
  ASSERT_TRUE(fonts.TryResolveFaceForText(u"z", u"Extra", kRegular, face))
      << "a merge drops the memoised answers";
}

TEST(OfficeFontFaceCollection, RanksMathFamiliesBeforeStyle) {
  // Best first. Testing each neighbouring pair is enough to fix the whole order.
  const std::u16string order[] = {u"math", u"STIX Two Math", u"Cambria Math", u"Latin Modern Math",
                                  u"DejaVu Math TeX Gyre"};
  const OfficeFontFaceDescriptor bold = OfficeFontFaceDescriptor::FromStyle(1);
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
    OfficeFontFaceCollection fonts;
    // The better one registered first and regular: neither registration
    // order nor the requested weight may win over the math rank.
    ASSERT_TRUE(fonts.TryAdd(order[i], FontOf(u"x"), 0));
    // The lower ranked family is registered later and in the requested bold, so it would win on
    // either ground if the math rank were not compared first.
    ASSERT_TRUE(fonts.TryAdd(order[i + 1], FontOf(u"x"), 1));
    ASSERT_TRUE(fonts.TryAdd(u"Arial", FontOf(u"x"), 1));
    OfficeFontFaceCollection::Face face;
    // The generic name is matched in any case and reaches fonts registered under other names.
    ASSERT_TRUE(fonts.TryResolveFaceForText(u"x", u"MATH", bold, face));
    EXPECT_EQ(face->FamilyName, order[i]);
  }
  OfficeFontFaceCollection fonts;
  // Styles 0, 1 and 3 are regular, bold, and bold with italic, all with the same coverage, so only
  // the descriptor can decide between them.
  ASSERT_TRUE(fonts.TryAdd(u"Sans", FontOf(u"x"), 0));
  ASSERT_TRUE(fonts.TryAdd(u"Sans", FontOf(u"x"), 1));
  ASSERT_TRUE(fonts.TryAdd(u"Sans", FontOf(u"x"), 3));
  std::int32_t style = -1;
  ASSERT_TRUE(fonts.ResolveForText(u"x", u"Sans", bold, 12, true, style));
  // The style reported is the one the chosen face was registered with.
  EXPECT_EQ(style, 1);
  ASSERT_TRUE(fonts.ResolveForText(u"", u"Sans", OfficeFontFaceDescriptor::FromStyle(3), 12, false, style))
      << "an empty text takes the first candidate";
  EXPECT_EQ(style, 3);
  EXPECT_FALSE(fonts.ResolveForText(u"y", u"Sans", bold, 12, false, style));
  // A failed search sets the style back to 0, although the call before had stored 3.
  EXPECT_EQ(style, 0);
}

// Neither font has a glyph for the em space, so it can be drawn by whichever face is already in
// use. Its face therefore depends on the text before it and not on the character alone.
TEST(OfficeFontFaceCollection, SynthesisedEmSpacesKeepThePreviousFace) {
  OfficeFontFaceCollection fonts;
  ASSERT_TRUE(fonts.TryAdd(u"Digits", FontOf(u"12"), 0));
  ASSERT_TRUE(fonts.TryAdd(u"Letters", FontOf(u"ab"), 0));
  EXPECT_EQ(Plan(fonts, u"a\u2003b", u"Digits, Letters"), (Runs{"a\u2003b|\"Letters\""}));
  // The same em space after a digit stays with the digits: the first
  // choice was not memoised.
  EXPECT_EQ(Plan(fonts, u"1\u2003a", u"Digits, Letters"), (Runs{"1\u2003|\"Digits\"", "a|\"Letters\""}));
  // With no run before it, the em space goes to the first family in the list.
  EXPECT_EQ(Plan(fonts, u"\u2003", u"Letters, Digits"), (Runs{"\u2003|\"Letters\""}));
  OfficeFontFaceCollection::Face face;
  // The em space does not count as missing, so Letters, which has both letters, covers the whole
  // text.
  ASSERT_TRUE(fonts.TryResolveFaceForText(u"b\u2001a", u"Digits, Letters", kRegular, face));
  EXPECT_EQ(face->FamilyName, u"Letters");
  EXPECT_FALSE(fonts.TryResolveFaceForText(u"b\u2002a", u"Digits, Letters", kRegular, face))
      << "only em spaces are synthesised";
}

TEST(OfficeFontFaceCollection, MemoisesPlansOfShortTextsOnly) {
  OfficeFontFaceCollection fonts;
  ASSERT_TRUE(fonts.TryAdd(u"Letters", FontOf(u"ab"), 0));
  // 1024 characters is the longest text whose plan is memoised, and 1025 is the first length
  // beyond it.
  const std::u16string shortText(1024, u'a'), longText(1025, u'a');
  // Compares the pointers: the second call must return the very same plan, not an equal one.
  EXPECT_EQ(fonts.PlanFallbackRuns(shortText, u"Letters", kRegular),
            fonts.PlanFallbackRuns(shortText, u"Letters", kRegular));
  const auto first = fonts.PlanFallbackRuns(longText, u"Letters", kRegular);
  EXPECT_NE(first, fonts.PlanFallbackRuns(longText, u"Letters", kRegular));
  // A long text is planned just the same. Only the memoising is left out, and the text is not cut
  // at the limit.
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ((*first)[0].Text, longText);
}

TEST(OfficeFontFaceCollection, RegistrationFailures) {
  OfficeFontFaceCollection fonts;
  std::string collection = "ttcf";
  // A well-formed header for one face: the version, a count of 1, and an offset of 16, just after
  // these 4 + 12 bytes. The data is thus recognised as a collection rather than as unknown data.
  collection += std::string{0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 16};
  collection.resize(64, '\0');
  struct Case {
    std::u16string family;
    FontBytes data;
    std::string failure;
  };
  // The last two rows differ in their tag: data with an unknown start is no outline font at all,
  // while data that starts with "OTTO" is taken for OpenType and then found to have no CFF table.
  const Case cases[] = {
      {u" ", FontOf(u"a"), "Font data and family name are required."},
      {u"Sans", nullptr, "Font data and family name are required."},
      {u"Sans", Bytes(""), "Font data and family name are required."},
      {u"Sans", Bytes(collection),
       "This font collection cannot be registered directly. Extract and register the intended face as an "
       "individual OpenType font."},
      {u"Sans", Bytes(std::string(64, 'x')),
       "Decoded font data does not contain a supported outline program."},
      {u"Sans", Bytes("OTTO" + std::string(60, '\0')), "OpenType font does not contain CFF outlines."},
  };
  for (const Case& c : cases) {
    // Declared inside the loop, so a message left from the row before cannot pass for this one.
    std::string failure;
    EXPECT_FALSE(fonts.TryAdd(c.family, c.data, 0, {}, &failure));
    EXPECT_EQ(failure, c.failure);
  }
  // A refused font must leave no entry behind.
  EXPECT_EQ(fonts.Count(), 0u);
}

// Real font files take the place of the crafted ones here, so the resolved programs can be opened
// and asked for their kind and name.
TEST(OfficeFontFaceCollection, RegistersInstalledCffAndTrueTypeFaces) {
  const auto cantarell = LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  const auto dejaVu = LoadInstalledFont("dejavu/DejaVuSans.ttf");
  if (!cantarell || !dejaVu) GTEST_SKIP() << "Cantarell or DejaVu Sans is not installed";
  OfficeFontFaceCollection fonts;
  ASSERT_TRUE(fonts.TryAdd(u"Cantarell", cantarell, 0));
  ASSERT_TRUE(fonts.TryAdd(u"DejaVu Sans", dejaVu, 0));
  std::int32_t style = -1;
  const auto cff = fonts.ResolveForText(u"\u011F", u"Cantarell, DejaVu Sans", kRegular, 11, false, style);
  ASSERT_TRUE(cff);
  // The kind of program depends on the file: a CFF face answers through OpenTypeCff, a glyf-based
  // one through TrueType.
  EXPECT_TRUE(cff->OpenTypeCff());
  EXPECT_EQ(cff->OpenTypeCff()->FontName(), "Cantarell-Regular");
  EXPECT_TRUE(fonts.Faces()[0]->IsStaticProgram);
  // Hebrew is not in Cantarell: the TrueType face takes it.
  EXPECT_EQ(Plan(fonts, u"\u011F \u05D0", u"Cantarell, DejaVu Sans"),
            (Runs{"\u011F |\"Cantarell\"", "\u05D0|\"DejaVu Sans\""}));
  // The same list as above, but the character is missing from the first family, so the search goes
  // on to the second.
  const auto trueType =
      fonts.ResolveForText(u"\u05D0", u"Cantarell, DejaVu Sans", kRegular, 11, false, style);
  ASSERT_TRUE(trueType);
  EXPECT_TRUE(trueType->TrueType());
}

}  // namespace
