/*
 * Checks the named page sizes in EMU, that each listed size is taller than wide, and that a size
 * refuses sides below one EMU. Sizes are built from two OfficeLength values, width first.
 */
#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/office/OfficePageSizes.h"

namespace {

using marlune::core::ArgumentOutOfRangeError;
using marlune::core::OfficeLength;
using marlune::core::OfficePageSize;
using marlune::core::OfficePageSizes;

TEST(OfficePageSizes, NamedSizesInEmu) {
  struct Case {
    OfficePageSize size;
    std::int64_t width, height;
  };
  // Metric sizes use 36,000 EMU per millimetre: A4 is 210 * 36,000 = 7,560,000 wide. Inch sizes
  // use 914,400 per inch: Letter is 8.5 * 914,400 = 7,772,400 wide.
  const Case cases[] = {
      {OfficePageSizes::A4(), 7'560'000, 10'692'000},
      {OfficePageSizes::Letter(), 7'772'400, 10'058'400},
      {OfficePageSizes::Envelope9(), 3'543'300, 8'115'300},
      {OfficePageSizes::Executive(), 6'629'400, 9'601'200},
      {OfficePageSizes::EnvelopeMonarch(), 3'543'300, 6'858'000},
      {OfficePageSizes::B5Jis(), 6'552'000, 9'252'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.size.Width().Emu(), c.width);
    EXPECT_EQ(c.size.Height().Emu(), c.height);
  }
}

TEST(OfficePageSizes, EveryNamedSizeIsPortrait) {
  for (const OfficePageSize& size :
       {OfficePageSizes::Letter(), OfficePageSizes::Legal(), OfficePageSizes::Tabloid(),
        OfficePageSizes::Statement(), OfficePageSizes::Executive(), OfficePageSizes::A3(),
        OfficePageSizes::A4(), OfficePageSizes::A5(), OfficePageSizes::A6(), OfficePageSizes::B4Jis(),
        OfficePageSizes::B5Jis(), OfficePageSizes::CSheet(), OfficePageSizes::Envelope9(),
        OfficePageSizes::Envelope10(), OfficePageSizes::EnvelopeDl(), OfficePageSizes::EnvelopeC5(),
        OfficePageSizes::EnvelopeC4(), OfficePageSizes::EnvelopeB5(), OfficePageSizes::EnvelopeMonarch()}) {
    // The comparison is strict, so a square size would fail as well as swapped sides.
    EXPECT_LT(size.Width(), size.Height());
  }
}

TEST(OfficePageSize, RefusesSidesBelowOneEmuWidthFirst) {
  struct Case {
    std::int64_t width, height;
    const char* name;
  };
  // With both sides zero the error names the width, so the width must be checked first. The last
  // row has a good width and reaches the height check.
  const Case cases[] = {{0, 0, "width"}, {-5, 10, "width"}, {10, 0, "height"}};
  for (const Case& c : cases) {
    try {
      OfficePageSize(OfficeLength(c.width), OfficeLength(c.height));
      FAIL() << c.name;
    } catch (const ArgumentOutOfRangeError& e) {
      EXPECT_EQ(e.ParamName(), c.name);
      EXPECT_STREQ(e.what(), "Value must be positive.");
    }
  }
  // One EMU is the smallest side accepted.
  EXPECT_EQ(OfficePageSize(OfficeLength(1), OfficeLength(1)).Height().Emu(), 1);
}

}  // namespace
