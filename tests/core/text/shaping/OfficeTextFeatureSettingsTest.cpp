#include <gtest/gtest.h>

#include "core/Errors.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"
#include "core/text/shaping/OfficeTextScriptGeometry.h"
#include "support/ValueRecordChecks.h"

using marlune::core::ArgumentError;
using marlune::core::ArgumentOutOfRangeError;
using marlune::core::text::OfficeTextFeatureSettings;
using marlune::core::text::OfficeTextScriptGeometry;

namespace {

std::string Tag(int i) {
  return {static_cast<char>('a' + i / 26 / 26 % 26), static_cast<char>('a' + i / 26 % 26),
          static_cast<char>('a' + i % 26), 'x'};
}

}  // namespace

TEST(OfficeTextFeatureSettings, ValueEqualityAndLastValueWins) {
  const OfficeTextFeatureSettings a({{"liga", 0}, {"kern", 1}, {"liga", 1}});
  const OfficeTextFeatureSettings b({{"kern", 1}, {"liga", 1}});
  marlune::test::ExpectValueEquality(a, b, *a.With("liga", 0));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_EQ(OfficeTextFeatureSettings().GetHashCode(), 17);
  EXPECT_EQ(a.TryGetValue("liga"), 1);
  EXPECT_FALSE(a.TryGetValue("smcp").has_value());
  const auto changed = a.With("liga", 0);
  EXPECT_EQ(changed->TryGetValue("liga"), 0);
  EXPECT_EQ(a.TryGetValue("liga"), 1);
  EXPECT_EQ(OfficeTextFeatureSettings::Default()->Count(), 0u);
}

TEST(OfficeTextFeatureSettings, RefusesBadTagsValuesAndTooMany) {
  auto expectMessage = [](auto action, const std::string& message, const std::string& param) {
    try {
      action();
      ADD_FAILURE() << "no error for " << message;
    } catch (const ArgumentError& error) {
      EXPECT_EQ(error.what(), message);
      EXPECT_EQ(error.ParamName(), param);
    }
  };
  expectMessage(
      [] {
        OfficeTextFeatureSettings({{"lig", 1}});
      },
      "OpenType feature tags must contain exactly four characters.", "features");
  expectMessage(
      [] {
        OfficeTextFeatureSettings({{"li\x01g", 1}});
      },
      "OpenType feature tags must contain printable ASCII characters.", "features");
  expectMessage(
      [] {
        OfficeTextFeatureSettings({{"liga", 65536}});
      },
      "OpenType feature values must be between 0 and 65535.", "features");
  expectMessage([] { OfficeTextFeatureSettings().With("liga", -1); },
                "OpenType feature values must be between 0 and 65535.", "value");
  expectMessage([] { OfficeTextFeatureSettings().With("ligature", 1); },
                "OpenType feature tags must contain exactly four characters.", "tag");

  std::vector<OfficeTextFeatureSettings::Entry> entries;
  for (int i = 0; i < 128; ++i) entries.emplace_back(Tag(i), 1);
  const OfficeTextFeatureSettings full(entries);
  EXPECT_EQ(full.With(Tag(0), 2)->Count(), 128u);
  expectMessage([&] { full.With(Tag(128), 1); },
                "Text shaping supports at most 128 explicit OpenType features.", "features");
}

TEST(OfficeTextScriptGeometry, ScalesAndShiftsPerLevel) {
  const auto base = OfficeTextScriptGeometry::Resolve(12, 0, 0.35, 0.14);
  EXPECT_EQ(base.fontSize, 12);
  EXPECT_EQ(base.offset, 0);
  const auto super = OfficeTextScriptGeometry::Resolve(12, 1, 0.35, 0.14);
  EXPECT_NEAR(super.fontSize, 7.8, 1e-12);
  EXPECT_NEAR(super.offset, -4.2, 1e-12);
  const auto sub = OfficeTextScriptGeometry::Resolve(12, -2, 0.35, 0.14);
  EXPECT_NEAR(sub.fontSize, 5.07, 1e-12);
  EXPECT_NEAR(sub.offset, 12 * 1.65 * 0.14, 1e-12);
  EXPECT_THROW(OfficeTextScriptGeometry::Resolve(0, 1, 0, 0), ArgumentOutOfRangeError);
  EXPECT_THROW(OfficeTextScriptGeometry::Resolve(12, 33, 0, 0), ArgumentOutOfRangeError);
}
