#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../ArgumentFailure.h"
#include "core/text/layout/tabs/OfficeTextTabStops.h"

using marlune::core::OfficeColor;
using marlune::core::text::OfficeTextTabAlignment;
using marlune::core::text::OfficeTextTabLineLeader;
using marlune::core::text::OfficeTextTabLineLeaderStyle;
using marlune::core::text::OfficeTextTabStop;
using marlune::core::text::OfficeTextTabStops;
using marlune::testing::ArgumentFailure;

namespace {

OfficeTextTabStop Left(double position) {
  return {position, OfficeTextTabAlignment::Left, u"."};
}

std::vector<double> Positions(const OfficeTextTabStops& stops) {
  std::vector<double> positions;
  for (const OfficeTextTabStop& stop : stops.Stops()) positions.push_back(stop.Position());
  return positions;
}

}  // namespace

TEST(OfficeTextTabStops, StopsAreSortedUniqueAndBounded) {
  EXPECT_EQ(Positions(OfficeTextTabStops({Left(72), Left(36), Left(144)}, 36, 0)),
            (std::vector<double>{36, 72, 144}));
  EXPECT_EQ(ArgumentFailure([] {
              OfficeTextTabStops({Left(36), Left(72), Left(36)}, 36, 0);
            }),
            "stops: Tab positions must be unique.");
  std::vector<OfficeTextTabStop> many;
  for (int i = 0; i < 257; ++i) many.push_back(Left(i));
  EXPECT_EQ(ArgumentFailure([&] { OfficeTextTabStops(many, 36, 0); }),
            "stops: A paragraph supports at most 256 explicit tab stops.");
  many.pop_back();
  EXPECT_EQ(OfficeTextTabStops(many, 36, 0).Stops().size(), 256u);
  EXPECT_EQ(ArgumentFailure([] { OfficeTextTabStops({}, 0, 0); }).substr(0, 16), "defaultInterval:");
  EXPECT_EQ(ArgumentFailure([] { OfficeTextTabStops({}, 36, -10); }), "");
  EXPECT_EQ(ArgumentFailure([] { OfficeTextTabStops({}, 36, INFINITY); }).substr(0, 7), "origin:");
}

TEST(OfficeTextTabStops, DelimitersAndLeadersAreOneNonControlScalar) {
  const struct {
    std::u16string text;
    bool accepted;
  } cases[] = {
      {u".", true}, {u"\U0001F600", true}, {u"\t", false},           {u"\u0085", false}, {u"ab", false},
      {u"", false}, {u"\xD83D", false},    {u"\xDE00\xD83D", false}, {u"\u00A0", true},
  };
  for (const auto& c : cases) {
    const std::string delimiter =
        ArgumentFailure([&] { OfficeTextTabStop(0, OfficeTextTabAlignment::Character, c.text); });
    const std::string leader = ArgumentFailure([&] { Left(0).WithLeader(c.text); });
    EXPECT_EQ(delimiter.empty(), c.accepted) << delimiter;
    EXPECT_EQ(leader.empty(), c.accepted) << leader;
    if (!c.accepted) {
      EXPECT_EQ(delimiter, "character: A tab delimiter must be one non-control Unicode scalar.");
      EXPECT_EQ(leader, "text: A tab leader must be one non-control Unicode scalar.");
    }
  }
  EXPECT_EQ(ArgumentFailure([] { Left(-1); }).substr(0, 9), "position:");
  EXPECT_EQ(ArgumentFailure([] {
              OfficeTextTabStop(0, static_cast<OfficeTextTabAlignment>(4), u".");
            }).substr(0, 10),
            "alignment:");
  EXPECT_FALSE(Left(0).WithLeader(u"-").WithLeader(std::nullopt).Leader().has_value());
}

TEST(OfficeTextTabStops, ScalingMovesStopsIntervalOriginAndLeaderWidths) {
  const OfficeTextTabLineLeader drawn(OfficeTextTabLineLeaderStyle::Solid, false, 12700, 0.05, std::nullopt);
  const OfficeTextTabStops stops =
      OfficeTextTabStops(
          {Left(36).WithLeader(u".").WithLeaderStyle(marlune::core::text::OfficeTextTabLeaderStyle(10)),
           Left(72).WithLineLeader(drawn)},
          36, 0)
          .WithParagraphAlignment(true);
  // The text's shrink (0.5) scales leader styles only, never a stop.
  const OfficeTextTabStops scaled = stops.Scale(2, -18, 0.5);
  EXPECT_EQ(Positions(scaled), (std::vector<double>{72, 144}));
  EXPECT_EQ(scaled.DefaultInterval(), 72);
  EXPECT_EQ(scaled.Origin(), -18);
  EXPECT_TRUE(scaled.AppliesParagraphAlignment());
  EXPECT_EQ(scaled.Stops()[0].Leader(), u".");
  EXPECT_EQ(scaled.Stops()[1].LineLeader()->DrawingWidthPoints(), 2);
  EXPECT_EQ(scaled.Stops()[0].LeaderStyle()->FontSize(), 10);
  EXPECT_FALSE(scaled.Stops()[1].LeaderStyle());
  // Each With… copy keeps the other two fillings.
  const auto both = Left(0).WithLeader(u"-").WithLineLeader(drawn).WithLeaderStyle(std::nullopt);
  EXPECT_EQ(both.Leader(), u"-");
  EXPECT_TRUE(both.LineLeader());
  const auto styled = both.WithLeaderStyle(marlune::core::text::OfficeTextTabLeaderStyle()).WithLeader(u"_");
  ASSERT_TRUE(styled.LeaderStyle());
  EXPECT_FALSE(styled.LeaderStyle()->FontSize());
}

TEST(OfficeTextTabLineLeader, ThicknessFromEmuScaledAndChecked) {
  const OfficeTextTabLineLeader emu(OfficeTextTabLineLeaderStyle::Dotted, false, 12700, 0.05,
                                    OfficeColor(1, 2, 3));
  EXPECT_EQ(emu.DrawingWidthPoints(), 1);
  EXPECT_EQ(emu.Scale(2).DrawingWidthPoints(), 2);
  EXPECT_EQ(emu.Scale(2).Scale(3).DrawingWidthPoints(), 6);
  EXPECT_EQ(emu.Scale(0).DrawingWidthPoints(), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(emu.Scale(1e308).Scale(1e308).DrawingWidthPoints(), std::numeric_limits<double>::max());
  const OfficeTextTabLineLeader fraction(OfficeTextTabLineLeaderStyle::Wave, true, std::nullopt, 0.05,
                                         std::nullopt);
  EXPECT_FALSE(fraction.Scale(2).DrawingWidthPoints().has_value());
  EXPECT_EQ(ArgumentFailure([] {
              OfficeTextTabLineLeader(OfficeTextTabLineLeaderStyle::Solid, false, 0, 0.05, {});
            }).substr(0, 6),
            "width:");
  EXPECT_EQ(ArgumentFailure([] {
              OfficeTextTabLineLeader(OfficeTextTabLineLeaderStyle::Solid, false, std::nullopt, NAN, {});
            }).substr(0, 18),
            "widthFontFraction:");
  EXPECT_EQ(ArgumentFailure([] {
              OfficeTextTabLineLeader(static_cast<OfficeTextTabLineLeaderStyle>(8), false, 1, 0.05, {});
            }).substr(0, 6),
            "style:");
}
