/*
 * Holds the mutable formatting that PdfTextRun::ApplyParagraphDefaults takes as its argument to
 * change a run in place. Values are set one by one through the setters, in any order, since no
 * setter reads another field. Those defined inline here store what they are given, and those
 * declared only can throw. An empty optional means that the paragraph gives no value of that kind.
 */
#pragma once

#include <optional>
#include <string>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// The default run formatting of one paragraph under construction.
class PdfTextRunDefaults {
 public:
  double HorizontalTextScaling() const noexcept { return horizontalTextScaling_; }
  void SetHorizontalTextScaling(double percentage);
  const std::optional<std::u16string>& FontFamily() const noexcept { return fontFamily_; }
  // None clears; a blank family is refused; stored trimmed.
  void SetFontFamily(const std::optional<std::u16string>& family);
  // The setter refuses null and the field starts from the shared default settings.
  const PdfTextRun::FeatureSettingsPtr& FeatureSettings() const noexcept { return featureSettings_; }
  void SetFeatureSettings(const PdfTextRun::FeatureSettingsPtr& settings);
  PdfUnderlineStyle UnderlineStyle() const noexcept { return underlineStyle_; }
  void SetUnderlineStyle(PdfUnderlineStyle style);
  PdfStrikeStyle StrikeStyle() const noexcept { return strikeStyle_; }
  void SetStrikeStyle(PdfStrikeStyle style);
  PdfTextBaseline Baseline() const noexcept { return baseline_; }
  void SetBaseline(PdfTextBaseline baseline);
  // Bold and italic are plain flags, so false set on purpose cannot be told from false never set.
  bool Bold() const noexcept { return bold_; }
  void SetBold(bool value) noexcept { bold_ = value; }
  bool Italic() const noexcept { return italic_; }
  void SetItalic(bool value) noexcept { italic_ = value; }
  const std::optional<core::OfficeLength>& FontSize() const noexcept { return fontSize_; }
  void SetFontSize(const std::optional<core::OfficeLength>& size);
  const std::optional<PdfStandardFont>& StandardFont() const noexcept { return standardFont_; }
  void SetStandardFont(const std::optional<PdfStandardFont>& font);
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  // Colours need no check; passing none clears the default again.
  void SetColor(const std::optional<core::OfficeColor>& color) { color_ = color; }
  const std::optional<core::OfficeColor>& BackgroundColor() const noexcept { return backgroundColor_; }
  void SetBackgroundColor(const std::optional<core::OfficeColor>& color) { backgroundColor_ = color; }
  core::OfficeLength CharacterSpacing() const noexcept { return characterSpacing_; }
  // Stored without a range check, unlike the font size, which must be positive.
  void SetCharacterSpacing(core::OfficeLength spacing) noexcept { characterSpacing_ = spacing; }

 private:
  // A percentage, not a factor: 100 leaves the width as it is, and a PdfTextRun starts with the
  // same value.
  double horizontalTextScaling_ = 100;
  std::optional<std::u16string> fontFamily_;
  // PdfTextRun's own field has no such initialiser and starts out null.
  PdfTextRun::FeatureSettingsPtr featureSettings_ = core::text::OfficeTextFeatureSettings::Default();
  // There is no separate underline flag: None stands for no underline, and likewise for strike
  // below.
  PdfUnderlineStyle underlineStyle_ = PdfUnderlineStyle::None;
  PdfStrikeStyle strikeStyle_ = PdfStrikeStyle::None;
  PdfTextBaseline baseline_ = PdfTextBaseline::Normal;
  bool bold_ = false;
  bool italic_ = false;
  std::optional<core::OfficeLength> fontSize_;
  std::optional<PdfStandardFont> standardFont_;
  std::optional<core::OfficeColor> color_;
  std::optional<core::OfficeColor> backgroundColor_;
  core::OfficeLength characterSpacing_;
};

}  // namespace marlune::pdf
