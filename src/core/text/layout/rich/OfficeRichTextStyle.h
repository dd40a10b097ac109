#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/office/colors/OfficeColor.h"
#include "core/text/layout/OfficeTextDecoration.h"
#include "core/text/layout/OfficeTextKerning.h"

namespace marlune::core::text {

// The style the runs and segments of drawing text share: size, colours,
// weight and slant, family list, decorations, script baseline, the
// pair-kerning threshold and the link target.
class OfficeRichTextStyle {
 public:
  static constexpr const char16_t* kDefaultFamily = u"Arial, sans-serif";

  // underline and strikethrough matter only when their style is None, which
  // they turn into Single. A blank family becomes "Arial, sans-serif".
  // Styles outside their range raise an ArgumentOutOfRangeError naming
  // "underlineStyle", "strikethroughStyle" (Words is not one) or "baseline".
  OfficeRichTextStyle(double fontSize, OfficeColor color, bool bold, bool italic, bool underline,
                      std::u16string fontFamily, bool strikethrough,
                      std::optional<OfficeColor> backgroundColor, OfficeTextDecorationStyle underlineStyle,
                      OfficeTextDecorationStyle strikethroughStyle, OfficeTextBaseline baseline);

  double FontSize() const noexcept { return fontSize_; }
  const OfficeColor& Color() const noexcept { return color_; }
  bool Bold() const noexcept { return bold_; }
  bool Italic() const noexcept { return italic_; }
  const std::u16string& FontFamily() const noexcept { return fontFamily_; }
  const std::optional<OfficeColor>& BackgroundColor() const noexcept { return backgroundColor_; }
  OfficeTextDecorationStyle UnderlineStyle() const noexcept { return underlineStyle_; }
  OfficeTextDecorationStyle StrikethroughStyle() const noexcept { return strikethroughStyle_; }
  OfficeTextBaseline Baseline() const noexcept { return baseline_; }
  // Bold and Italic bits only.
  std::int32_t FontStyle() const noexcept;
  // The size text is measured at: 0.65 × FontSize for super- and subscript.
  double EffectiveFontSize() const noexcept;

  const std::optional<double>& AutomaticPairKerningThreshold() const noexcept { return kerningThreshold_; }
  // A present value must be finite and not negative ("value"); the stored
  // threshold is unchanged when it is refused.
  void SetAutomaticPairKerningThreshold(std::optional<double> value);
  OfficeTextKerning::Features KerningFeatures() const;

  const std::optional<std::string>& LinkUri() const noexcept { return linkUri_; }
  const std::optional<std::string>& LinkDestinationName() const noexcept { return linkDestinationName_; }
  void SetLinkUri(std::optional<std::string> uri) { linkUri_ = std::move(uri); }
  void SetLinkDestinationName(std::optional<std::string> name) { linkDestinationName_ = std::move(name); }

 protected:
  void SetFontSize(double fontSize) noexcept { fontSize_ = fontSize; }

 private:
  double fontSize_;
  OfficeColor color_;
  bool bold_;
  bool italic_;
  std::u16string fontFamily_;
  std::optional<OfficeColor> backgroundColor_;
  OfficeTextDecorationStyle underlineStyle_;
  OfficeTextDecorationStyle strikethroughStyle_;
  OfficeTextBaseline baseline_;
  std::optional<double> kerningThreshold_;
  std::optional<std::string> linkUri_;
  std::optional<std::string> linkDestinationName_;
};

}  // namespace marlune::core::text
