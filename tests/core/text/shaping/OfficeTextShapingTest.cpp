#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../../FontDiscoveryFixture.h"
#include "../../FontFixture.h"
#include "core/text/layout/ArgumentFailure.h"
#include "core/text/shaping/IOfficeTextShapingProvider.h"
#include "core/text/shaping/OfficeTextShaping.h"

using marlune::core::text::OfficeShapedGlyph;
using marlune::core::text::OfficeTextDirection;
using marlune::core::text::OfficeTextShapingRequest;
using marlune::core::text::OfficeTextShapingResult;
using marlune::testing::ArgumentFailure;

namespace {

OfficeTextShapingRequest::Settings Valid() {
  OfficeTextShapingRequest::Settings settings;
  settings.Text = u"a";
  settings.FontData = std::make_shared<const std::string>("font");
  settings.UnitsPerEm = 1000;
  return settings;
}

}  // namespace

TEST(OfficeTextShaping, RequestsRefuseWhatNoShaperCanUse) {
  struct Case {
    void (*change)(OfficeTextShapingRequest::Settings&);
    std::string failure;
  };
  const std::vector<Case> cases = {
      {[](auto&) {}, ""},
      {[](auto& s) { s.UnitsPerEm = 0; }, "unitsPerEm: Text shaping units per em must be positive."},
      {[](auto& s) { s.Direction = static_cast<OfficeTextDirection>(4); },
       "direction: Text shaping direction must be Auto, LeftToRight, RightToLeft, or TopToBottom."},
      {[](auto& s) { s.IsResolvedDirectionalRun = true; },
       "direction: A resolved directional run requires a concrete horizontal direction."},
      {[](auto& s) {
         s.IsResolvedDirectionalRun = true;
         s.Direction = OfficeTextDirection::RightToLeft;
       },
       ""},
      {[](auto& s) { s.FontCollectionIndex = -1; },
       "fontCollectionIndex: Font collection indexes cannot be negative."},
      {[](auto& s) {
         s.VariationCoordinates = {{"wght", 700.0F}, {"wdth", 90.0F}};
       },
       ""},
      {[](auto& s) {
         s.VariationCoordinates = {{"wgh", 700.0F}};
       },
       "coordinates: Variable-font axis tags must contain exactly four characters."},
      {[](auto& s) {
         s.VariationCoordinates = {{"wg\th", 700.0F}};
       },
       "coordinates: Variable-font axis tags must contain printable ASCII characters."},
      {[](auto& s) {
         s.VariationCoordinates = {{"wght", std::numeric_limits<float>::infinity()}};
       },
       "coordinates: Variable-font axis values must be finite."},
      {[](auto& s) {
         for (int i = 0; i < 65; ++i)
           s.VariationCoordinates[std::string("a") + static_cast<char>('A' + i) + "xx"] = 1;
       },
       "coordinates: Text shaping requests support at most 64 variable-font axes."},
  };
  for (const Case& c : cases) {
    OfficeTextShapingRequest::Settings settings = Valid();
    c.change(settings);
    EXPECT_EQ(ArgumentFailure([&] { OfficeTextShapingRequest request(settings); }), c.failure);
  }
}

TEST(OfficeTextShaping, GlyphFactoriesKeepOrDropTheirText) {
  const OfficeShapedGlyph nominal =
      OfficeShapedGlyph::CreatePositionedUsingNominalAdvance(3, u"fi", 2, 1, -1);
  EXPECT_FALSE(nominal.XAdvance());
  EXPECT_EQ(nominal.UnicodeText(), u"fi");
  const OfficeShapedGlyph continuation =
      OfficeShapedGlyph::CreatePositionedUnicodeContinuation(4, 2, 300, 0, 5, 0);
  EXPECT_EQ(continuation.UnicodeText(), u"");
  EXPECT_EQ(continuation.XAdvance(), 300);
  EXPECT_EQ(OfficeShapedGlyph::CreateUnicodeContinuation(4, 2, 0, 0).UnicodeText(), u"");
  EXPECT_EQ(nominal.WithTextIndex(0).TextIndex(), 0);
  EXPECT_EQ(nominal.WithTextIndex(0).UnicodeText(), u"fi");
  EXPECT_EQ(ArgumentFailure([&] { nominal.WithTextIndex(-1); }),
            "textIndex: Shaped glyph text indexes cannot be negative.");
  EXPECT_EQ(ArgumentFailure([] { OfficeShapedGlyph::CreatePositionedUsingNominalAdvance(1, u"", 0, 0, 0); }),
            "unicodeText: Shaped glyphs must preserve non-empty Unicode extraction text.");
}

// A face of a collection is shaped with its own tables: the second face's
// glyphs and advances, not the first one's.
TEST(OfficeTextShaping, CollectionFacesShapeWithTheirOwnTables) {
  const auto sans = marlune::test::LoadInstalledFont("dejavu/DejaVuSans.ttf");
  const auto mono = marlune::test::LoadInstalledFont("dejavu/DejaVuSansMono.ttf");
  if (!sans || !mono) GTEST_SKIP() << "DejaVu Sans and Sans Mono not installed";
  const auto provider = marlune::core::text::IOfficeTextShapingProvider::Default();
  const auto shape = [&](std::shared_ptr<const std::string> data, std::optional<std::int32_t> face) {
    OfficeTextShapingRequest::Settings settings;
    settings.Text = u"Wil";
    settings.FontData = std::move(data);
    settings.UnitsPerEm = 2048;
    settings.Direction = OfficeTextDirection::LeftToRight;
    settings.FontCollectionIndex = face;
    const auto result = provider->Shape(OfficeTextShapingRequest(std::move(settings)));
    std::vector<std::pair<std::int32_t, std::int32_t>> glyphs;
    for (const auto& glyph : result.value().Glyphs()) glyphs.emplace_back(glyph.GlyphId(), *glyph.XAdvance());
    return glyphs;
  };
  const auto collection =
      std::make_shared<const std::string>(marlune::fonttest::BuildCollection({*sans, *mono}));
  EXPECT_EQ(shape(collection, 0), shape(sans, std::nullopt));
  EXPECT_EQ(shape(collection, 1), shape(mono, std::nullopt));
  EXPECT_NE(shape(collection, 1), shape(sans, std::nullopt));
}
