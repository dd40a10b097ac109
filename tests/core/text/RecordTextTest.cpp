#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/text/RecordText.h"

namespace marlune::core::text {
namespace {

TEST(RecordText, MembersInOrderAbsentOnesEmpty) {
  EXPECT_EQ(RecordText("Empty").Finish(), "Empty { }");
  const std::optional<int> none;
  const std::optional<int> seven = 7;
  EXPECT_EQ(RecordText("R").Add("A", -1).Add("B", true).Add("C", none).Add("D", "x").Add("E", seven).Finish(),
            "R { A = -1, B = True, C = , D = x, E = 7 }");
}

// Every item stands apart from the next, an empty one too.
TEST(RecordText, ListItemsAreSeparatedEvenWhenEmpty) {
  const auto same = [](const std::string& item) { return item; };
  EXPECT_EQ(RecordText("L").List("I", std::vector<std::string>{}, same).Finish(), "L { I = [] }");
  EXPECT_EQ(RecordText("L").List("I", std::vector<std::string>{"", ""}, same).Finish(), "L { I = [, ] }");
  EXPECT_EQ(RecordText("L").List("I", std::vector<std::string>{"", "b"}, same).Finish(), "L { I = [, b] }");
}

// Shortest round-trip digits with "."; exponent form only for very large
// and very small magnitudes, so pixel sizes read as plain numbers.
TEST(RecordText, NumbersTakeTheirShortestInvariantForm) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {0.1, "0.1"},
      {-2.25, "-2.25"},
      {100000, "100000"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1.5e-6, "1.5E-06"},
      {nan, "NaN"},
      {infinity, "Infinity"},
      {-infinity, "-Infinity"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RecordText("N").Add("V", c.value).Finish(), std::string("N { V = ") + c.text + " }");
}

}  // namespace
}  // namespace marlune::core::text
