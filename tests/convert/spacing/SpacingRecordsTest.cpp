/*
 * Pins down value equality and the printed form of the three spacing records. Each record type is
 * compared member by member through a list of small changes, so a new member needs its own entry
 * there and in the expected text. The doubles get extra cases because NaN and signed zeros do not
 * compare as a plain reader would expect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "convert/spacing/NativeLineSpacing.h"
#include "convert/spacing/NativeParagraphSpacing.h"
#include "convert/spacing/NativeTextSpacing.h"
#include "support/ValueRecordChecks.h"

namespace marlune::convert {
namespace {

using test::ExpectEveryMemberCounts;
using test::ExpectValueEquality;

TEST(SpacingRecords, EveryMemberCountsAndNaNOrSignedZerosAlike) {
  const NativeTextSpacing text{80.0, -1.5, 14.0, "standard"};
  // Each entry pairs a member's name with a change away from the value set above. Some changes
  // swap the value and others clear it.
  ExpectEveryMemberCounts<NativeTextSpacing>(
      text, {{"WidthPercentage", [](auto& r) { r.WidthPercentage.reset(); }},
             {"CharacterSpacing", [](auto& r) { r.CharacterSpacing = 1.5; }},
             {"KerningMinimumFontSize", [](auto& r) { r.KerningMinimumFontSize = 0.0; }},
             {"LigatureSetting", [](auto& r) { r.LigatureSetting = "all"; }}});
  // Under the built-in comparison NaN differs even from itself, yet the first two records have to
  // be equal, with 0.0 and -0.0 counting as the same. The third differs in its spacing.
  ExpectValueEquality(NativeTextSpacing{NAN, 0.0, std::nullopt, std::nullopt},
                      NativeTextSpacing{NAN, -0.0, std::nullopt, std::nullopt},
                      NativeTextSpacing{NAN, 1.0, std::nullopt, std::nullopt});

  const NativeParagraphSpacing paragraph{100, 50, true, false, true};
  ExpectEveryMemberCounts<NativeParagraphSpacing>(paragraph,
                                                  {{"BeforeLines", [](auto& r) { r.BeforeLines = 0; }},
                                                   {"AfterLines", [](auto& r) { r.AfterLines.reset(); }},
                                                   {"BeforeAuto", [](auto& r) { r.BeforeAuto = false; }},
                                                   {"AfterAuto", [](auto& r) { r.AfterAuto.reset(); }},
                                                   {"SnapToGrid", [](auto& r) { r.SnapToGrid = false; }}});

  const NativeLineSpacing line{360.0, "auto", 18.0, "center"};
  ExpectEveryMemberCounts<NativeLineSpacing>(line,
                                             {{"Value", [](auto& r) { r.Value = 240.0; }},
                                              {"Rule", [](auto& r) { r.Rule = "exact"; }},
                                              {"GridPitch", [](auto& r) { r.GridPitch.reset(); }},
                                              {"FontAlignment", [](auto& r) { r.FontAlignment.reset(); }}});
  // A grid pitch of zero, of either sign, must still differ from a missing one, as the third
  // record shows.
  ExpectValueEquality(NativeLineSpacing{NAN, "auto", -0.0, std::nullopt},
                      NativeLineSpacing{NAN, "auto", 0.0, std::nullopt},
                      NativeLineSpacing{NAN, "auto", std::nullopt, std::nullopt});
}

TEST(SpacingRecords, TextFormsNameEachMemberInOrder) {
  // Whole doubles are printed without a decimal point, so 80.0 appears as 80.
  EXPECT_EQ((NativeTextSpacing{80.0, -1.5, 14.0, "standard"}.ToString()),
            "NativeTextSpacing { WidthPercentage = 80, CharacterSpacing = -1.5, KerningMinimumFontSize = 14, "
            "LigatureSetting = standard }");
  // A missing member prints as nothing after the equals sign, which leaves two spaces before the
  // closing brace.
  EXPECT_EQ(NativeTextSpacing{}.ToString(),
            "NativeTextSpacing { WidthPercentage = , CharacterSpacing = , KerningMinimumFontSize = , "
            "LigatureSetting =  }");
  // Switches print as True and False with a capital letter, and a missing switch prints as
  // nothing, like a missing number.
  EXPECT_EQ(
      (NativeParagraphSpacing{100, std::nullopt, true, false, std::nullopt}.ToString()),
      "NativeParagraphSpacing { BeforeLines = 100, AfterLines = , BeforeAuto = True, AfterAuto = False, "
      "SnapToGrid =  }");
  EXPECT_EQ((NativeLineSpacing{NAN, "atLeast", 18.0, "center"}.ToString()),
            "NativeLineSpacing { Value = NaN, Rule = atLeast, GridPitch = 18, FontAlignment = center }");
}

}  // namespace
}  // namespace marlune::convert
