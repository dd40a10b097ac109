/*
 * Checks how a list's own style is merged with its fallbacks. Resolve wraps a style in an empty
 * bullet list and hands it to ResolveListStyle, so the outcome depends on that style and the
 * options alone. The first test takes the fallback from DefaultListStyle with theme defaults off,
 * the second from the theme, and both look at which fields of the merged style came from where.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "core/office/themes/OfficeTheme.h"
#include "pdf/layout/lists/ListStyleResolution.h"
#include "pdf/model/blocks/PdfListBlock.h"
#include "pdf/model/options/PdfCreateOptions.h"
#include "pdf/model/options/PdfTheme.h"

namespace marlune::pdf {
namespace list_style_resolution_test {
namespace {

core::OfficeLength Points(double points) {
  return core::OfficeLength::Scale(core::OfficeLength(core::OfficeLength::kEmuPerPoint), points);
}

// The list has no items because the tests look only at its style. A null own style stands for a
// list that sets nothing itself.
std::shared_ptr<const PdfListStyle> Resolve(const PdfListStylePtr& own, const PdfCreateOptions& options) {
  const std::vector<PdfListItemPtr> items;
  const BulletListBlock list(&items, own, std::nullopt, PdfAlign::Left);
  return ResolveListStyle(list, options);
}

TEST(ListStyleResolution, TheLineRuleAndTheMarkerFontComeAsPairs) {
  PdfCreateOptions options;
  // With theme defaults off, DefaultListStyle is the one fallback, so a value the list did not set
  // can be traced to it.
  options.UseThemeDefaults = false;
  options.DefaultListStyle = std::make_shared<PdfListStyle>();
  options.DefaultListStyle->SetLineSpacing(
      std::make_shared<const PdfLineSpacing>(PdfLineSpacing::Exact(Points(30))));
  options.DefaultListStyle->SetMarkerFontFamily(u"Wingdings");
  options.DefaultListStyle->SetMarkerStandardFont(PdfStandardFont::TimesRoman);
  options.DefaultListStyle->SetMarkerGap(Points(4));

  struct Case {
    const char* name;
    void (*own)(PdfListStyle&);
    double leading;  // at 10 pt
    std::optional<std::u16string> markerFamily;
    std::optional<PdfStandardFont> markerFont;
  };
  const std::vector<Case> cases{
      {"nothing of its own", [](PdfListStyle&) {}, 30, u"Wingdings", PdfStandardFont::TimesRoman},
      // Its own multiple stands: the default's exact rule would win over it.
      {"own multiple", [](PdfListStyle& s) { s.SetLineHeight(2.0); }, 20, u"Wingdings",
       PdfStandardFont::TimesRoman},
      {"own standard marker face", [](PdfListStyle& s) { s.SetMarkerStandardFont(PdfStandardFont::Courier); },
       30, std::nullopt, PdfStandardFont::Courier},
      {"own marker family", [](PdfListStyle& s) { s.SetMarkerFontFamily(u"Arial"); }, 30, u"Arial",
       std::nullopt},
  };
  for (const Case& c : cases) {
    auto own = std::make_shared<PdfListStyle>();
    c.own(*own);
    const std::shared_ptr<const PdfListStyle> style = Resolve(own, options);
    ASSERT_TRUE(style) << c.name;
    // The default's exact rule gives 30 whatever the font size, while an own multiple of 2.0 gives
    // 2.0 * 10 = 20.
    EXPECT_DOUBLE_EQ(style->GetLeading(10), c.leading) << c.name;
    // Family and standard face replace each other as a unit. With Courier set by the list, the
    // default's Wingdings must vanish, or the merged style would name two marker fonts.
    EXPECT_EQ(style->MarkerFontFamily(), c.markerFamily) << c.name;
    EXPECT_EQ(style->MarkerStandardFont(), c.markerFont) << c.name;
    // Single fields still fill in one by one.
    EXPECT_DOUBLE_EQ(style->GetMarkerGap(0), 4) << c.name;
  }
  // The styles themselves are left as they were.
  EXPECT_FALSE(options.DefaultListStyle->LineHeight());
}

TEST(ListStyleResolution, WithoutADefaultListStyleTheThemeDefaultsServe) {
  PdfCreateOptions options;
  options.Theme = core::OfficeTheme::Classic();
  const std::shared_ptr<const PdfListStyle> themed = options.ThemeDefaults()->ListStyle();
  ASSERT_TRUE(themed);
  EXPECT_EQ(themed->MarkerColor(), core::OfficeTheme::Classic()->Palette().Accent1());
  // This compares pointers: with no own style the theme's style object itself comes back, not an
  // equal copy.
  EXPECT_EQ(Resolve(nullptr, options), themed);

  auto own = std::make_shared<PdfListStyle>();
  own->SetMarkerGap(Points(2));
  const std::shared_ptr<const PdfListStyle> merged = Resolve(own, options);
  EXPECT_EQ(merged->MarkerColor(), themed->MarkerColor());
  EXPECT_DOUBLE_EQ(merged->GetMarkerGap(0), 2);

  // Theme defaults off: the list's own style alone.
  options.UseThemeDefaults = false;
  // With neither an own style nor a fallback the result is null, so a caller has to test it before
  // use.
  EXPECT_FALSE(Resolve(nullptr, options));
  EXPECT_FALSE(Resolve(own, options)->MarkerColor());
}

}  // namespace
}  // namespace list_style_resolution_test
}  // namespace marlune::pdf
