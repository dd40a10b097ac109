#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/fonts/discovery/PdfEmbeddedFontFamily.h"
#include "pdf/model/options/PdfCreateOptions.h"

namespace marlune::pdf {
namespace {

using Family = core::fonts::PdfEmbeddedFontFamily;
using Impact = core::fonts::PdfFontFamilySubstitutionImpact;

std::shared_ptr<const Family> MakeFamily(const std::string& name, const std::string& bytes) {
  return Family::Create(name, std::make_shared<const std::string>(bytes));
}

// Options whose sizes do not follow a theme: 11 pt text, 9 pt header and
// footer.
std::shared_ptr<PdfCreateOptions> Plain() {
  auto options = std::make_shared<PdfCreateOptions>();
  options->UseThemeDefaults = false;
  return options;
}

TEST(PdfCreateOptionsFontState, TheFingerprintFollowsTheFontConfiguration) {
  // FNV-1a of: Helvetica three times, 11, 9 and 9 pt, three unset marks and
  // no header or footer family; then with the header family "Ab".
  EXPECT_EQ(Plain()->FontConfigurationState(), 0xc8cb5cc01807d2f9ULL);
  auto named = Plain();
  named->SetHeaderFontFamily(u"Ab");
  EXPECT_EQ(named->FontConfigurationState(), 0x7fcf6311573d8e69ULL);

  // Each change gives its own value; the same changes, with equal bytes in
  // other objects, give the same value.
  const std::vector<std::function<void(PdfCreateOptions&)>> changes = {
      [](PdfCreateOptions& o) { o.SetDefaultFontSize(core::OfficeLength::FromPoints(12)); },
      [](PdfCreateOptions& o) { o.SetDefaultFont(PdfStandardFont::TimesRoman); },
      [](PdfCreateOptions& o) { o.SetFooterFontFamily(u"Ab"); },
      [](PdfCreateOptions& o) { o.RegisterFontFamily(PdfStandardFont::Courier, MakeFamily("Mono", "abc")); },
      [](PdfCreateOptions& o) { o.RegisterFontFamily(PdfStandardFont::Courier, MakeFamily("Mono", "abd")); },
      [](PdfCreateOptions& o) { o.RegisterNamedFontFamily(MakeFamily("Named", "abc")); },
      [](PdfCreateOptions& o) { o.RegisterFontFamilySubstitution("Calibri", Impact::Compatible, "Carlito"); },
      [](PdfCreateOptions& o) {
        o.RegisterFontFamilySubstitution("Calibri", Impact::LayoutSensitive, "Carlito");
      },
  };
  std::set<std::uint64_t> seen = {Plain()->FontConfigurationState()};
  for (std::size_t i = 0; i < changes.size(); ++i) {
    auto first = Plain();
    auto second = Plain();
    changes[i](*first);
    changes[i](*second);
    const std::uint64_t state = first->FontConfigurationState();
    EXPECT_TRUE(seen.insert(state).second) << "change " << i;
    EXPECT_EQ(second->FontConfigurationState(), state) << "change " << i;
    EXPECT_EQ(first->Clone()->FontConfigurationState(), state) << "change " << i;
  }
}

TEST(PdfCreateOptionsFontState, SameMeasurementFontsNeedTheSameRevisionsAndRegistrations) {
  const auto family = MakeFamily("Named", "abc");
  auto fresh = Plain();
  EXPECT_TRUE(fresh->HasSameMeasurementFonts(*Plain()));

  auto source = Plain();
  source->RegisterFontFamily(PdfStandardFont::TimesRoman, family);
  source->RegisterNamedFontFamily(family);
  EXPECT_TRUE(source->HasSameMeasurementFonts(*source));
  // A copy holds new maps of the same registration objects.
  auto copy = source->Clone();
  EXPECT_TRUE(source->HasSameMeasurementFonts(*copy));
  EXPECT_TRUE(copy->HasSameMeasurementFonts(*source));
  EXPECT_FALSE(source->HasSameMeasurementFonts(*fresh));
  copy->RegisterNamedFontFamily(MakeFamily("Other", "abc"));
  EXPECT_FALSE(source->HasSameMeasurementFonts(*copy));
  auto sized = source->Clone();
  sized->SetDefaultFontSize(core::OfficeLength::FromPoints(12));
  EXPECT_FALSE(source->HasSameMeasurementFonts(*sized));

  // Registered alike in two objects: a named family is the same object in
  // both, a slot registration is made anew by each.
  auto namedOnly = Plain();
  auto namedAlike = Plain();
  namedOnly->RegisterNamedFontFamily(family);
  namedAlike->RegisterNamedFontFamily(family);
  EXPECT_TRUE(namedOnly->HasSameMeasurementFonts(*namedAlike));
  auto slotOnly = Plain();
  auto slotAlike = Plain();
  slotOnly->RegisterFontFamily(PdfStandardFont::TimesRoman, family);
  slotAlike->RegisterFontFamily(PdfStandardFont::TimesRoman, family);
  EXPECT_FALSE(slotOnly->HasSameMeasurementFonts(*slotAlike));
  // Equal bytes in another family object are not the same family.
  auto namedEqual = Plain();
  namedEqual->RegisterNamedFontFamily(MakeFamily("Named", "abc"));
  EXPECT_FALSE(namedOnly->HasSameMeasurementFonts(*namedEqual));
}

}  // namespace
}  // namespace marlune::pdf
