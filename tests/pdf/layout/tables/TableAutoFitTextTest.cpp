/*
 * Pins down how the text of automatic table columns is sorted into kinds, cut into pieces and
 * measured. Classifiers take a UTF-16 text and answer yes or no, segment functions hand pieces to
 * a visitor one at a time, and the preferred width comes from a width callback and a profile built
 * from the same text. The helpers turn the visitor style into plain vectors and make each UTF-16
 * unit one wide, so expected values can be counted by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/layout/tables/autofit/AutoFitTextProfile.h"
#include "pdf/layout/tables/autofit/AutoFitTextWidths.h"
#include "pdf/layout/tables/autofit/AutoFitTokenSegments.h"

using namespace marlune::pdf;

namespace {

using Pieces = std::vector<std::u16string>;

// Copies each piece into an owning string, so the result does not depend on how long a view stays
// valid. The visitor captures the vector by reference, so copies of the visitor still fill the
// same one. Returning true asks for the next piece.
template <typename Sequence>
Pieces Collect(Sequence sequence) {
  Pieces pieces;
  sequence([&](std::u16string_view piece) {
    pieces.emplace_back(piece);
    return true;
  });
  return pieces;
}

Pieces PreferredSegments(std::u16string_view text, bool camel) {
  return Collect([&](auto visit) { ForEachAutoFitPreferredWidthSegment(text, camel, visit); });
}

// One unit per character, so that widths read as lengths.
double Length(std::u16string_view text) {
  return static_cast<double>(text.size());
}

const std::u16string kGuid = u"3F2504E0-4F89-11D3-9A0C-0305E82C3301";

}  // namespace

TEST(TableAutoFitText, ClassifiesTheTextKindsOfAutomaticColumns) {
  struct Case {
    std::u16string text;
    bool (*classifier)(std::u16string_view);
    bool expected;
  };
  // Near misses stand beside matches. A code needs two number groups after its letter, so A-12-34
  // passes and A-12 fails; a list needs two such codes, so A-12-345 alone fails, and so does a
  // list whose second item is B-1. The GUID in braces and spaces is 40 characters long and still
  // passes.
  const Case cases[] = {
      {kGuid, IsGuidLikeAutoFitText, true},
      {u" {" + kGuid + u"} ", IsGuidLikeAutoFitText, true},
      {kGuid.substr(0, 31), IsGuidLikeAutoFitText, false},
      {kGuid + u"-1234", IsGuidLikeAutoFitText, false},  // 41 characters
      {u"A-12-345", IsSingleLetterNumericDelimitedCodeAutoFitText, true},
      {u"A-12-34", IsSingleLetterNumericDelimitedCodeAutoFitText, true},
      {u"AB-12-34", IsSingleLetterNumericDelimitedCodeAutoFitText, false},
      {u"A-12", IsSingleLetterNumericDelimitedCodeAutoFitText, false},
      {u"A-12-345, B-1-2", IsSingleLetterNumericDelimitedCodeListAutoFitText, true},
      {u"A-12-345, B-1", IsSingleLetterNumericDelimitedCodeListAutoFitText, false},
      {u"A-12-345", IsSingleLetterNumericDelimitedCodeListAutoFitText, false},
      {u"STK-2024-TR_01", IsUppercaseDelimitedCodeAutoFitText, true},
      {u"Stk-2024", IsUppercaseDelimitedCodeAutoFitText, false},
      {u"2024-05-01 12:30", IsCompactDateTimeAutoFitText, true},
      {u"2024", IsCompactDateTimeAutoFitText, false},
      {u"2024/05", IsCompactDateTimeAutoFitText, false},
      {u"Orders/OrderLine_7", IsQualifiedIdentifierAutoFitText, true},
      {u"Orders/OrderLine", IsQualifiedIdentifierAutoFitText, false},
      {u"Orders/OrderLine", IsShortSingleSlashQualifiedAutoFitText, true},
      {u"/Orders", IsShortSingleSlashQualifiedAutoFitText, false},
      {u"C:\\Data\\Reports", IsStructuredPathAutoFitText, true},
      {u"key=a,b", IsStructuredPathAutoFitText, true},
      {u"C:\\Data", IsStructuredPathAutoFitText, false},
      {u"System.Text.Json", IsDottedQualifiedAutoFitText, true},
      {u"System..Text", IsDottedQualifiedAutoFitText, false},
      {u".System.Text", IsDottedQualifiedAutoFitText, false},
      {u"stokKodu", IsShortCamelCaseAutoFitText, true},
      {u"stokKodu-1", IsShortCamelCaseAutoFitText, false},
      {u"\u00e9\u00c9", HasCamelCaseAutoFitBreak, true},
      {u"Ab", HasCamelCaseAutoFitBreak, false},
      {u"a=b", HasTechnicalAutoFitBreakCharacters, true},
      {u"a\u00a0b", HasWhitespaceAutoFitBreak, true},
  };
  for (const Case& c : cases) {
    // The message narrows every UTF-16 unit to a char, so non-ASCII cases may print oddly on
    // failure; the comparison itself uses the full text.
    EXPECT_EQ(c.classifier(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
  }
  // One text can be of several kinds at once: the hyphens that shape this code also count as
  // technical break characters.
  const AutoFitTextProfile profile(u"A-12-345");
  EXPECT_TRUE(profile.IsSingleLetterNumericDelimitedCode);
  EXPECT_TRUE(profile.HasTechnicalBreakCharacters);
  EXPECT_FALSE(profile.IsGuidLike);
}

TEST(TableAutoFitText, CutsTextIntoTheSegmentsTheBreakerKeepsWhole) {
  // A camel-case cut falls only where a lowercase letter meets an uppercase one, so the run HTTPR
  // stays joined to the letters after it.
  EXPECT_EQ(PreferredSegments(u"parseHTTPResponse", true), (Pieces{u"parse", u"HTTPResponse"}));
  EXPECT_EQ(PreferredSegments(u"parseHTTPResponse", false), (Pieces{u"parseHTTPResponse"}));
  EXPECT_EQ(PreferredSegments(u"a\r\nb\rc", false), (Pieces{u"a", u"b", u"c"}));
  // Text made of separators alone yields no piece at all, not an empty one.
  EXPECT_EQ(PreferredSegments(u",;,", true), Pieces{});
  EXPECT_EQ(PreferredSegments(u" = ", true), Pieces{});
  EXPECT_EQ(PreferredSegments(u"key=ValueName;other=42", true),
            (Pieces{u"key", u"Value", u"Name", u"other", u"42"}));
  EXPECT_EQ(PreferredSegments(u"C:\\Program Files\\config.json", true),
            (Pieces{u"C", u"Program", u"Files", u"config", u"json"}));
  // The hyphens vanish but the braces stay on the outer groups, which makes the last piece 13 long
  // instead of 12.
  EXPECT_EQ(PreferredSegments(u"{" + kGuid + u"}", true),
            (Pieces{u"{3F2504E0", u"4F89", u"11D3", u"9A0C", u"0305E82C3301}"}));
  EXPECT_EQ(PreferredSegments(u"\u00e9\u00c9", true), (Pieces{u"\u00e9", u"\u00c9"}));
  const auto codeTokens = [](std::u16string_view text) {
    return Collect([&](auto visit) { ForEachAutoFitCodeRunToken(text, visit); });
  };
  // Code runs lose their outer spaces but keep the inner one; only the line break in the next case
  // cuts them.
  EXPECT_EQ(codeTokens(u" AB-12 CD345 "), (Pieces{u"AB-12 CD345"}));
  EXPECT_EQ(codeTokens(u"AB-12\nCD345"), (Pieces{u"AB-12", u"CD345"}));
  // A visitor that stops ends the sequence.
  int visited = 0;
  // The visitor returns true for a (1 < 2) and false for b (2 < 2), so c is never visited and the
  // call itself reports false.
  EXPECT_FALSE(ForEachAutoFitPreferredWidthSegment(u"a b c", false,
                                                   [&](std::u16string_view) { return ++visited < 2; }));
  EXPECT_EQ(visited, 2);
}

TEST(TableAutoFitText, MeasuresPreferredWidthsByTextKind) {
  // A word keeps its full width, words apart max(widest, 0.55 full); a GUID
  // asks only for its widest group.
  EXPECT_EQ(MeasureAutoFitPreferredTextWidth(u"Stokmiktari", Length, AutoFitTextProfile(u"Stokmiktari")), 11);
  // The full length is 12 and the widest word is 7; 0.55 * 12 = 6.6 is less, so the word decides.
  EXPECT_EQ(MeasureAutoFitPreferredTextWidth(u"Stok miktari", Length, AutoFitTextProfile(u"Stok miktari")),
            7);
  EXPECT_EQ(MeasureAutoFitPreferredTextWidth(kGuid, Length, AutoFitTextProfile(kGuid)), 12);
  // Blank text has no word to measure, yet its width is 1, not 0.
  EXPECT_EQ(MeasureAutoFitPreferredTextWidth(u"  ", Length, AutoFitTextProfile(u"  ")), 1);
  // A dotted name: max(widest piece, min(0.75 full, 4 pieces)).
  EXPECT_EQ(
      MeasureAutoFitPreferredTextWidth(u"System.Text.Json", Length, AutoFitTextProfile(u"System.Text.Json")),
      12);
  // A long code keeps its first four parts and their hyphens together.
  EXPECT_EQ(MeasureSingleLetterNumericDelimitedMinimumWidth(u"A-1-2-3-45678", Length), 8);
  // A compact one breaks after every part.
  EXPECT_EQ(MeasureSingleLetterNumericDelimitedMinimumWidth(u"A-12-34", Length), 3);
  // Each code in the list is measured by itself and the widest wins. A-12-34 needs 3, for the part
  // 12 with its hyphen; the second code needs 8, for B-1-2-3- with the closing hyphen counted.
  EXPECT_EQ(MeasureSingleLetterNumericDelimitedSegmentWidth(u"A-12-34; B-1-2-3-45678", Length), 8);
}
