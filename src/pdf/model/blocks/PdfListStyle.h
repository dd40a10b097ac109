#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/office/OfficeLength.h"
#include "core/office/colors/OfficeColor.h"
#include "pdf/model/blocks/PdfAlign.h"
#include "pdf/model/fonts/PdfStandardFont.h"
#include "pdf/model/text/PdfLineSpacing.h"
#include "pdf/model/text/PdfParagraphModes.h"
#include "pdf/model/text/PdfTextRun.h"

namespace marlune::pdf {

// A list's typography, indents, marker metrics, spacing and keep rules. A
// new style has every optional value unset, every length 0 and every flag
// off. Setters check before they store; Clone copies through them.
class PdfListStyle {
 public:
  const std::optional<core::OfficeLength>& FontSize() const noexcept { return fontSize_; }
  void SetFontSize(const std::optional<core::OfficeLength>& value);
  const std::shared_ptr<const PdfLineSpacing>& LineSpacing() const noexcept { return lineSpacing_; }
  void SetLineSpacing(std::shared_ptr<const PdfLineSpacing> value) noexcept {
    lineSpacing_ = std::move(value);
  }
  // A multiple of the font size.
  const std::optional<double>& LineHeight() const noexcept { return lineHeight_; }
  void SetLineHeight(const std::optional<double>& value);
  core::OfficeLength LeftIndent() const noexcept { return leftIndent_; }
  void SetLeftIndent(core::OfficeLength value);
  const std::optional<core::OfficeLength>& MarkerGap() const noexcept { return markerGap_; }
  void SetMarkerGap(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& MarkerWidth() const noexcept { return markerWidth_; }
  void SetMarkerWidth(const std::optional<core::OfficeLength>& value);
  // Start is stored as Left, End as Right; Justify is refused.
  const std::optional<PdfAlign>& MarkerAlign() const noexcept { return markerAlign_; }
  void SetMarkerAlign(const std::optional<PdfAlign>& value);
  // Stored trimmed; a blank name is refused, none clears it.
  const std::optional<std::u16string>& MarkerFontFamily() const noexcept { return markerFontFamily_; }
  void SetMarkerFontFamily(const std::optional<std::u16string>& value);
  const std::optional<core::OfficeLength>& MarkerFontSize() const noexcept { return markerFontSize_; }
  void SetMarkerFontSize(const std::optional<core::OfficeLength>& value);
  const std::optional<PdfStandardFont>& MarkerStandardFont() const noexcept { return markerStandardFont_; }
  void SetMarkerStandardFont(const std::optional<PdfStandardFont>& value) noexcept {
    markerStandardFont_ = value;
  }
  bool MarkerBold() const noexcept { return markerBold_; }
  void SetMarkerBold(bool value) noexcept { markerBold_ = value; }
  bool MarkerItalic() const noexcept { return markerItalic_; }
  void SetMarkerItalic(bool value) noexcept { markerItalic_ = value; }
  const std::optional<core::OfficeColor>& MarkerColor() const noexcept { return markerColor_; }
  void SetMarkerColor(const std::optional<core::OfficeColor>& value) noexcept { markerColor_ = value; }
  const std::optional<core::OfficeColor>& Color() const noexcept { return color_; }
  void SetColor(const std::optional<core::OfficeColor>& value) noexcept { color_ = value; }
  // The marker's OpenType features.
  const PdfTextRun::FeatureSettingsPtr& FeatureSettings() const noexcept { return featureSettings_; }
  void SetFeatureSettings(PdfTextRun::FeatureSettingsPtr value) noexcept {
    featureSettings_ = std::move(value);
  }
  core::OfficeLength SpacingBefore() const noexcept { return spacingBefore_; }
  void SetSpacingBefore(core::OfficeLength value);
  const std::optional<core::OfficeLength>& SpacingAfter() const noexcept { return spacingAfter_; }
  void SetSpacingAfter(const std::optional<core::OfficeLength>& value);
  const std::optional<core::OfficeLength>& ItemSpacing() const noexcept { return itemSpacing_; }
  void SetItemSpacing(const std::optional<core::OfficeLength>& value);
  // The marker hangs on its alignment point: its own width is aligned around
  // the indent (half of it left of the indent when centred, all of it when
  // right-aligned), and the marker column counts the measured width only as
  // far as it stands right of the indent.
  bool ScaleMarkerWidthByAlignment() const noexcept { return scaleMarkerWidthByAlignment_; }
  void SetScaleMarkerWidthByAlignment(bool value) noexcept { scaleMarkerWidthByAlignment_ = value; }
  bool KeepTogether() const noexcept { return keepTogether_; }
  void SetKeepTogether(bool value) noexcept { keepTogether_ = value; }
  bool KeepWithNext() const noexcept { return keepWithNext_; }
  void SetKeepWithNext(bool value) noexcept { keepWithNext_ = value; }
  PdfKeepTogetherOverflowBehavior KeepTogetherOverflowBehavior() const noexcept { return keepOverflow_; }
  void SetKeepTogetherOverflowBehavior(PdfKeepTogetherOverflowBehavior value) noexcept {
    keepOverflow_ = value;
  }

  // Points: the explicit value, else the default given.
  double GetFontSize(double defaultSize) const;
  // The line spacing's advance, else the size times LineHeight, else 1.4 × the size.
  double GetLeading(double fontSize) const;
  double GetMarkerGap(double defaultGap) const;
  // The explicit spacing, else 0.15 × the size given (the layout passes the leading).
  double GetItemSpacing(double size) const;
  double GetSpacingAfter(double defaultSpacing) const;

  std::shared_ptr<PdfListStyle> Clone() const;

 private:
  std::optional<core::OfficeLength> fontSize_;
  std::shared_ptr<const PdfLineSpacing> lineSpacing_;
  std::optional<double> lineHeight_;
  core::OfficeLength leftIndent_;
  std::optional<core::OfficeLength> markerGap_;
  std::optional<core::OfficeLength> markerWidth_;
  std::optional<PdfAlign> markerAlign_;
  std::optional<std::u16string> markerFontFamily_;
  std::optional<core::OfficeLength> markerFontSize_;
  std::optional<PdfStandardFont> markerStandardFont_;
  bool markerBold_ = false;
  bool markerItalic_ = false;
  std::optional<core::OfficeColor> markerColor_;
  std::optional<core::OfficeColor> color_;
  PdfTextRun::FeatureSettingsPtr featureSettings_;
  core::OfficeLength spacingBefore_;
  std::optional<core::OfficeLength> spacingAfter_;
  std::optional<core::OfficeLength> itemSpacing_;
  bool scaleMarkerWidthByAlignment_ = false;
  bool keepTogether_ = false;
  bool keepWithNext_ = false;
  PdfKeepTogetherOverflowBehavior keepOverflow_ = PdfKeepTogetherOverflowBehavior::Reject;
};

using PdfListStylePtr = std::shared_ptr<PdfListStyle>;

}  // namespace marlune::pdf
