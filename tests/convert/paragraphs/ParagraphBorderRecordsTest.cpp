/*
 * Checks that the paragraph border records behave as plain values: each member takes part in
 * comparison, sides can key a hash set, and the text form spells out the members. The first test
 * hands a filled record and a list of one-member edits to a shared helper, and the second compares
 * whole strings.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "convert/paragraphs/NativeParagraphBorders.h"
#include "support/ValueRecordChecks.h"

namespace marlune::convert {
namespace {

using test::ExpectEveryMemberCounts;

// The optional members are all set and the two flags differ, so resetting a member or flipping a
// flag gives a different record.
const NativeParagraphBorderSide kSingle{"single", "FF0000", 8u, 4u, false, true};

TEST(ParagraphBorderRecords, EveryMemberCounts) {
  ExpectEveryMemberCounts<NativeParagraphBorderSide>(
      kSingle, {{"Style", [](auto& r) { r.Style = "double"; }},
                {"ColorHex", [](auto& r) { r.ColorHex = "ff0000"; }},  // ordinal text
                {"Size", [](auto& r) { r.Size.reset(); }},
                {"Space", [](auto& r) { r.Space = 0u; }},
                {"Shadow", [](auto& r) { r.Shadow = true; }},
                {"Frame", [](auto& r) { r.Frame = false; }}});
  // The sides are a mix of filled, empty and "nil", so that each edit below really changes its
  // side: Right gains a value, Between loses its style.
  NativeParagraphBorderSide nil;
  nil.Style = "nil";
  const NativeParagraphBorders borders{kSingle, {}, kSingle, {}, nil};
  ExpectEveryMemberCounts<NativeParagraphBorders>(borders,
                                                  {{"Top", [](auto& r) { r.Top.Space.reset(); }},
                                                   {"Right", [](auto& r) { r.Right = kSingle; }},
                                                   {"Bottom", [](auto& r) { r.Bottom.Shadow = true; }},
                                                   {"Left", [](auto& r) { r.Left.Style = "nil"; }},
                                                   {"Between", [](auto& r) { r.Between.Style.reset(); }}});

  // Sides that only differ in their flags are both empty, yet not equal:
  // a set keyed by sides keeps both.
  const std::unordered_set<NativeParagraphBorderSide> sides{
      {}, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, false}};
  EXPECT_EQ(sides.size(), 2u);
}

TEST(ParagraphBorderRecords, TextFormsNameEachMemberAndWhetherTheSideIsEmpty) {
  EXPECT_EQ(
      kSingle.ToString(),
      "NativeParagraphBorderSide { Style = single, ColorHex = FF0000, Size = 8, Space = 4, Shadow = False, "
      "Frame = True, IsEmpty = False }");
  // An unset member prints as nothing after its equals sign, while the flags print False. The
  // borders print their sides in this same form, so the string is reused in the nested check.
  const std::string empty =
      "NativeParagraphBorderSide { Style = , ColorHex = , Size = , Space = , Shadow = False, Frame = False, "
      "IsEmpty = True }";
  EXPECT_EQ(NativeParagraphBorderSide{}.ToString(), empty);
  EXPECT_EQ((NativeParagraphBorders{{}, {}, kSingle, {}, {}}.ToString()),
            "NativeParagraphBorders { Top = " + empty + ", Right = " + empty +
                ", Bottom = " + kSingle.ToString() + ", Left = " + empty + ", Between = " + empty + " }");
}

}  // namespace
}  // namespace marlune::convert
