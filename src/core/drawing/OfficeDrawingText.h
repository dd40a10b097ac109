#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/drawing/OfficeDrawingElement.h"
#include "core/drawing/OfficeStrokeStyle.h"
#include "core/fonts/faces/OfficeFontInfo.h"
#include "core/images/OfficeImageProjection.h"
#include "core/office/OfficeTransform.h"
#include "core/office/colors/OfficeColor.h"
#include "core/text/OfficeTextDirection.h"
#include "core/text/canvas/OfficePreparedTextShaping.h"
#include "core/text/layout/OfficeTextAlignment.h"
#include "core/text/layout/OfficeTextDecoration.h"
#include "core/text/layout/OfficeTextOverflowBehavior.h"
#include "core/text/layout/OfficeTextPadding.h"
#include "core/text/shaping/OfficeTextFeatureSettings.h"

namespace marlune::core::drawing {

using text::OfficeTextOverflowBehavior;

// What a drawing text element is built from. Absent values take their
// defaults: the default font (Calibri 11), opaque black, the frame's centre
// as rotation centre, no padding or indent, the script level and geometry
// of the baseline, the colour as decoration colour.
struct OfficeDrawingTextSettings {
  std::u16string Text;
  double X = 0;
  double Y = 0;
  double Width = 0;
  double Height = 0;
  std::optional<fonts::OfficeFontInfo> Font;
  std::optional<OfficeColor> Color;
  text::OfficeTextAlignment Alignment = text::OfficeTextAlignment::Left;
  // None: 1.2 × the font size per line.
  std::optional<double> LineHeight;
  text::OfficeTextVerticalAlignment VerticalAlignment = text::OfficeTextVerticalAlignment::Top;
  double RotationDegrees = 0;
  std::optional<double> RotationCenterX;
  std::optional<double> RotationCenterY;
  bool Wrap = false;
  bool ShrinkToFit = false;
  bool Stacked = false;
  bool FlipHorizontal = false;
  bool FlipVertical = false;
  std::optional<text::OfficeTextPadding> Padding;
  std::optional<text::OfficeTextParagraphIndent> ParagraphIndent;
  OfficeTextOverflowBehavior OverflowBehavior = OfficeTextOverflowBehavior::Ellipsis;
  // The known advance of a one-line text, used instead of measuring it.
  std::optional<double> TextAdvanceWidth;
  text::OfficeTextDecorationStyle UnderlineStyle = text::OfficeTextDecorationStyle::None;
  text::OfficeTextDecorationStyle StrikethroughStyle = text::OfficeTextDecorationStyle::None;
  text::OfficeTextBaseline Baseline = text::OfficeTextBaseline::Normal;
  // None: +1 for superscript, −1 for subscript, else 0.
  std::optional<std::int32_t> BaselineLevel;
  // Both none: the nested script geometry of the level (0.3 and 0.15 of the
  // size above it as offsets, 0.65 as scale per level).
  std::optional<double> BaselineScale;
  std::optional<double> BaselineOffset;
  std::optional<OfficeColor> DecorationColor;
  std::shared_ptr<const text::OfficeTextFeatureSettings> FeatureSettings;
  std::u16string FontPalette;
  text::OfficeTextDirection TextDirection = text::OfficeTextDirection::Auto;
};

// One text in one font inside a frame of a drawing scene: chart titles and
// labels, legend entries, SmartArt node text, the text of shapes. The
// painting settings below the constructor values are set once by the scene
// builders and travel with CopyPaintTo.
class OfficeDrawingText : public OfficeDrawingElement {
 public:
  // Argument errors name the setting; see the checks in the source.
  explicit OfficeDrawingText(OfficeDrawingTextSettings settings);

  // The settings with every default filled in.
  const OfficeDrawingTextSettings& Settings() const noexcept { return settings_; }
  const std::u16string& Text() const noexcept { return settings_.Text; }
  const fonts::OfficeFontInfo& Font() const noexcept { return *settings_.Font; }

  static std::int32_t DefaultBaselineLevel(text::OfficeTextBaseline baseline) noexcept;
  bool HasPadding() const noexcept { return !settings_.Padding->IsEmpty(); }
  bool HasParagraphIndent() const noexcept { return !settings_.ParagraphIndent->IsEmpty(); }
  // A rotation above 0.000001 degrees or a flip.
  bool HasFrameTransform() const noexcept;
  images::OfficeImageFrameTransform CreateFrameTransform() const;

  // This element in another font, its painting settings copied.
  std::shared_ptr<OfficeDrawingText> CloneWithFont(const fonts::OfficeFontInfo& font) const;
  void CopyPaintTo(OfficeDrawingText& target) const;
  std::shared_ptr<OfficeDrawingElement> CloneElement() const override;

  // The text the raster painter lays out and draws.
  std::u16string PaintText;
  // Factor on the font's vertical metrics when painted.
  double FontMetricScale = 1;
  std::optional<OfficeColor> StrokeColor;
  double StrokeWidth = 0;
  std::shared_ptr<const std::vector<double>> StrokeDashArray;
  double StrokeDashOffset = 0;
  OfficeStrokeLineCap StrokeLineCap = OfficeStrokeLineCap::Flat;
  OfficeStrokeLineJoin StrokeLineJoin = OfficeStrokeLineJoin::Miter;
  double StrokeMiterLimit = 10;
  // The outline before the fill, so that the fill covers its inner half.
  bool StrokeBeforeFill = false;
  bool ClipToFrame = true;
  // The painter resolves the text's direction; cleared for text whose
  // caller already did.
  bool ResolveTextDirection = true;
  bool PreservePaintedGlyphs = false;
  // An affine transform of positioned glyphs, which PDF drawing refuses.
  std::optional<OfficeTransform> GlyphTransform;
  // Glyphs shaped for exactly this text in this element's face; PDF drawing
  // then paints them as shaped instead of shaping the text again.
  text::OfficePreparedTextShaping::Prepared PreparedShaping;

 private:
  OfficeDrawingTextSettings settings_;
};

}  // namespace marlune::core::drawing
