#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FontFixture.h"
#include "core/Errors.h"
#include "core/fonts/cff/CffCharStringOperationCounter.h"
#include "core/fonts/cff/OfficeCffOperationBudget.h"
#include "core/fonts/outlines/GlyphOutlineFont.h"
#include "support/CffFontBuilder.h"

namespace {

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::InvalidDataError;
using marlune::core::NotSupportedError;
using marlune::core::fonts::GlyphOutlineFont;
using marlune::core::fonts::OfficeCffOperationBudget;
using marlune::core::fonts::cff::CffCharStringOperationCounter;
using marlune::test::BuildNameKeyedCff;

// Type 2 bytes: a small number n is n + 139; 12 x is an escape operator.
std::string Program(std::initializer_list<int> bytes) {
  std::string program;
  for (const int b : bytes) program.push_back(static_cast<char>(b));
  return program;
}

constexpr int kCallGlobal = 29;
constexpr int kReturn = 11;
constexpr int kEndChar = 14;
constexpr int kSubr0 = 139 - 107;  // subroutine 0 under a bias of 107

TEST(CffOperationBudget, ChargesUpToItsLimitThenRefuses) {
  OfficeCffOperationBudget budget(10);
  budget.Charge(4);
  budget.Charge(6);
  EXPECT_EQ(budget.Used(), 10);
  try {
    budget.Charge(1);
    FAIL() << "an exhausted budget must refuse";
  } catch (const InvalidDataError& error) {
    EXPECT_STREQ(error.what(), "The CFF CharString operation budget was exceeded.");
  }
  EXPECT_THROW(budget.Charge(1), InvalidDataError);
  EXPECT_EQ(OfficeCffOperationBudget().Limit(), 1'000'000);
  EXPECT_THROW(OfficeCffOperationBudget(-1), ArgumentOutOfRangeError);
}

TEST(CffCharStringOperationCounter, CountsTheOperatorsAProgramRuns) {
  const std::vector<std::string> glyphs{
      Program({kEndChar}),
      // 10 20 rmoveto 30 hlineto endchar
      Program({149, 159, 21, 169, 6, kEndChar}),
      // a global subroutine: callgsubr, its rmoveto and return, endchar
      Program({kSubr0, kCallGlobal, kEndChar}),
      // the subroutine number computed: -100 -7 add
      Program({39, 132, 12, 10, kCallGlobal, kEndChar}),
      // one hstem, then a hint mask whose byte reads like endchar
      Program({149, 159, 1, 19, kEndChar, 149, 159, 21, kEndChar}),
      // subroutine 1 calls itself: the nesting limit stops it
      Program({139 - 106, kCallGlobal, kEndChar}),
      // an unknown subroutine stops the program
      Program({139 + 50, kCallGlobal, kEndChar}),
  };
  const std::vector<std::string> subrs{Program({149, 159, 21, kReturn}), Program({139 - 106, kCallGlobal})};
  const CffCharStringOperationCounter counter(BuildNameKeyedCff(glyphs, 1, subrs),
                                              static_cast<std::int32_t>(glyphs.size()));
  const struct {
    std::int32_t Glyph;
    std::int64_t Operations;
  } cases[] = {{0, 1}, {1, 3}, {2, 4}, {3, 5}, {4, 4}, {5, 11}, {6, 1}, {-1, 0}, {7, 0}};
  for (const auto& c : cases) EXPECT_EQ(counter.Count(c.Glyph, 1000), c.Operations) << "glyph " << c.Glyph;
  // A count past the limit stops just beyond it.
  EXPECT_EQ(counter.Count(5, 4), 5);

  EXPECT_THROW(CffCharStringOperationCounter(BuildNameKeyedCff(glyphs, 2), 7), NotSupportedError);
  EXPECT_THROW(CffCharStringOperationCounter(BuildNameKeyedCff(glyphs), 8), NotSupportedError);
}

TEST(CffCharStringOperationCounter, OutliningACffGlyphChargesItsOperations) {
  const auto cantarell = marlune::test::LoadInstalledFont("../opentype/cantarell/Cantarell-Regular.otf");
  const auto liberation = marlune::test::LoadInstalledFont("liberation2/LiberationSans-Regular.ttf");
  if (!cantarell || !liberation) GTEST_SKIP() << "Cantarell or Liberation Sans is not installed";
  const auto cff = GlyphOutlineFont::ForData(cantarell);
  const std::int32_t h = cff->GlyphIndex(U'H');
  const std::int64_t cost = cff->CffOperations(h);
  EXPECT_GT(cost, 1);
  OfficeCffOperationBudget budget;
  // Charged on every outline, remembered or not.
  EXPECT_FALSE(cff->Outline(h, &budget).empty());
  EXPECT_FALSE(cff->Outline(h, &budget).empty());
  EXPECT_EQ(budget.Used(), 2 * cost);
  OfficeCffOperationBudget small(cost - 1);
  EXPECT_THROW(cff->Outline(cff->GlyphIndex(U'Q'), &small), InvalidDataError);

  // TrueType glyphs cost nothing.
  const auto ttf = GlyphOutlineFont::ForData(liberation);
  OfficeCffOperationBudget none(0);
  EXPECT_FALSE(ttf->Outline(ttf->GlyphIndex(U'H'), &none).empty());
  EXPECT_EQ(ttf->CffOperations(ttf->GlyphIndex(U'H')), 0);
}

}  // namespace
