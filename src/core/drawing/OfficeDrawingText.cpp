/*
 * Validates a plain text element's settings and resolves the absent ones, so that painting code
 * finds a font, baseline, padding, colours and rotation centre in place. The constructor works in
 * dependency order: the font comes before the baseline geometry and the decoration styles, which
 * read it. Paint state such as stroke and glyph transform lives in fields outside the settings.
 * Cloning therefore takes two steps: construct from the resolved settings, then copy the paint
 * fields with CopyPaintTo.
 */
#include "core/drawing/OfficeDrawingText.h"

#include <cmath>
#include <utility>

#include "core/Errors.h"
#include "core/fonts/faces/OfficeFontFaceSelectionCache.h"
#include "core/text/WhiteSpace.h"
#include "core/text/shaping/OfficeTextScriptGeometry.h"

namespace marlune::core::drawing {

namespace {

using text::OfficeTextBaseline;
using text::OfficeTextDecorationStyle;
using text::OfficeTextDirection;

constexpr const char* kRotationMessage = "Drawing text rotation values must be finite numbers.";
constexpr const char* kDimensionMessage = "Drawing text dimensions must be finite positive numbers.";

// NaN fails the comparison and infinity the second test.
bool IsFinitePositive(double value) noexcept {
  return value > 0 && std::isfinite(value);
}

void RequireFinite(double value, const char* name, const char* message) {
  if (!std::isfinite(value)) throw ArgumentOutOfRangeError(name, message);
}

void RequirePositive(double value, const char* name) {
  if (!IsFinitePositive(value)) throw ArgumentOutOfRangeError(name, kDimensionMessage);
}

// Holds only for enums whose members run without gaps from zero to the given last one. A member
// added at the end must also be passed as the new limit by the constructor.
template <typename Enum>
void RequireMember(Enum value, Enum last, const char* name) {
  if (value < Enum{} || value > last)
    throw ArgumentOutOfRangeError(name, "The value is not a defined member.");
}

// A decoration style the font's own decoration bit turns into Single.
OfficeTextDecorationStyle WithFontBit(OfficeTextDecorationStyle style, std::int32_t fontStyle,
                                      std::int32_t bit) {
  return style == OfficeTextDecorationStyle::None && (fontStyle & bit) != 0
             ? OfficeTextDecorationStyle::Single
             : style;
}

// The sign of the level must match the baseline: level 2 fits Superscript, but is refused for
// Subscript and for a normal baseline, which takes only 0.
bool AgreesWithBaseline(std::int32_t level, OfficeTextBaseline baseline) noexcept {
  if (level < -32 || level > 32) return false;
  switch (baseline) {
    case OfficeTextBaseline::Superscript:
      return level > 0;
    case OfficeTextBaseline::Subscript:
      return level < 0;
    default:
      return level == 0;
  }
}

// Same family (ignoring case), weight, stretch and slant, and for an oblique
// face the same angle.
bool SameFace(const fonts::OfficeFontInfo& a, const fonts::OfficeFontInfo& b) {
  // Size is not compared, so two fonts that differ only in size count as the same face.
  const fonts::OfficeFontFaceDescriptor& x = a.Face;
  const fonts::OfficeFontFaceDescriptor& y = b.Face;
  return fonts::SameFamilyName(a.FamilyName, b.FamilyName) && x.EffectiveWeight() == y.EffectiveWeight() &&
         x.EffectiveStretch() == y.EffectiveStretch() && x.Slant() == y.Slant() &&
         (x.Slant() != fonts::OfficeFontSlant::Oblique || x.ObliqueAngleDegrees() == y.ObliqueAngleDegrees());
}

}  // namespace

OfficeDrawingText::OfficeDrawingText(OfficeDrawingTextSettings settings)
    : OfficeDrawingElement(OfficeDrawingElementKind::Text), settings_(std::move(settings)) {
  OfficeDrawingTextSettings& s = settings_;
  // Negative positions are accepted here; only NaN and infinity are refused.
  RequireFinite(s.X, "x", kRotationMessage);
  RequireFinite(s.Y, "y", kRotationMessage);
  RequirePositive(s.Width, "width");
  RequirePositive(s.Height, "height");
  RequireFinite(s.RotationDegrees, "rotationDegrees", kRotationMessage);
  if (s.LineHeight) RequirePositive(*s.LineHeight, "lineHeight");
  RequireMember(s.OverflowBehavior, OfficeTextOverflowBehavior::Clip, "overflowBehavior");
  if (s.TextAdvanceWidth) RequirePositive(*s.TextAdvanceWidth, "textAdvanceWidth");
  RequireMember(s.UnderlineStyle, OfficeTextDecorationStyle::Words, "underlineStyle");
  RequireMember(s.StrikethroughStyle, OfficeTextDecorationStyle::Words, "strikethroughStyle");
  RequireMember(s.Baseline, OfficeTextBaseline::Subscript, "baseline");
  RequireMember(s.TextDirection, OfficeTextDirection::TopToBottom, "textDirection");

  if (!s.Font) s.Font = fonts::OfficeFontInfo::Default();
  // Without a level, the baseline's own default of 1, -1 or 0 applies, and it passes the check
  // that follows.
  const std::int32_t level = s.BaselineLevel.value_or(DefaultBaselineLevel(s.Baseline));
  if (!AgreesWithBaseline(level, s.Baseline))
    throw ArgumentOutOfRangeError(
        "baselineLevel",
        "The cumulative baseline level must agree with the baseline direction and be "
        "between -32 and 32.");
  s.BaselineLevel = level;
  // Geometry is derived only when both values are absent. A scale given alone gets offset 0 below,
  // while an offset given alone is refused for its missing scale.
  if (!s.BaselineScale && !s.BaselineOffset) {
    const auto geometry = text::OfficeTextScriptGeometry::Resolve(s.Font->Size, level, 0.3, 0.15);
    // Stored as a ratio to the font size: a resolved size of 7 for a font of 10 gives 0.7.
    s.BaselineScale = geometry.fontSize / s.Font->Size;
    s.BaselineOffset = geometry.offset;
  }
  if (!s.BaselineScale || !IsFinitePositive(*s.BaselineScale))
    throw ArgumentOutOfRangeError("baselineScale", "A baseline scale must be a finite positive number.");
  if (!s.BaselineOffset) s.BaselineOffset = 0;
  RequireFinite(*s.BaselineOffset, "baselineOffset", kRotationMessage);

  // Painting starts from the plain text; CopyPaintTo replaces this in clones, so it has to run
  // after construction.
  PaintText = s.Text;
  if (!s.Padding) s.Padding = text::OfficeTextPadding{};
  if (!s.ParagraphIndent) s.ParagraphIndent = text::OfficeTextParagraphIndent{};
  if (!s.RotationCenterX) s.RotationCenterX = s.X + s.Width * 0.5;
  if (!s.RotationCenterY) s.RotationCenterY = s.Y + s.Height * 0.5;
  // An explicit style wins over the font's bit. None does not switch off an underline that the
  // font itself carries; it becomes Single.
  s.UnderlineStyle = WithFontBit(s.UnderlineStyle, s.Font->Style, text::OfficeFontStyle::Underline);
  s.StrikethroughStyle =
      WithFontBit(s.StrikethroughStyle, s.Font->Style, text::OfficeFontStyle::Strikethrough);
  if (!s.DecorationColor) s.DecorationColor = s.Color;
  if (!s.FeatureSettings) s.FeatureSettings = text::OfficeTextFeatureSettings::Default();
  // The view points into FontPalette itself, so the next line builds a separate string before
  // assigning. A blank name becomes "normal".
  const std::u16string_view palette = text::Trim(s.FontPalette);
  s.FontPalette = palette.empty() ? std::u16string(u"normal") : std::u16string(palette);

  // Checked only now because a centre computed from large finite values can overflow to infinity.
  RequireFinite(*s.RotationCenterX, "rotationCenterX", kRotationMessage);
  RequireFinite(*s.RotationCenterY, "rotationCenterY", kRotationMessage);
  if (!s.Padding->LeavesContentRectangle(s.Width, s.Height))
    throw ArgumentOutOfRangeError("padding", "Text padding must leave a positive content rectangle.");
}

// Each default has the sign that AgreesWithBaseline demands for the same baseline.
std::int32_t OfficeDrawingText::DefaultBaselineLevel(OfficeTextBaseline baseline) noexcept {
  switch (baseline) {
    case OfficeTextBaseline::Superscript:
      return 1;
    case OfficeTextBaseline::Subscript:
      return -1;
    default:
      return 0;
  }
}

// A tiny angle of up to 0.000001 degrees is treated as none, but a flip alone is enough.
bool OfficeDrawingText::HasFrameTransform() const noexcept {
  return std::fabs(settings_.RotationDegrees) > 0.000001 || settings_.FlipHorizontal ||
         settings_.FlipVertical;
}

// Dereferences the centres without a test, as the constructor always sets them.
images::OfficeImageFrameTransform OfficeDrawingText::CreateFrameTransform() const {
  return {settings_.RotationDegrees, *settings_.RotationCenterX, *settings_.RotationCenterY,
          settings_.FlipHorizontal, settings_.FlipVertical};
}

// The copied settings are already resolved, so baseline scale, offset and decoration styles stay
// as they were for the old font and are not derived anew. The new font's decoration bits can still
// turn a None style into Single.
std::shared_ptr<OfficeDrawingText> OfficeDrawingText::CloneWithFont(const fonts::OfficeFontInfo& font) const {
  OfficeDrawingTextSettings settings = settings_;
  settings.Font = font;
  auto clone = std::make_shared<OfficeDrawingText>(std::move(settings));
  CopyPaintTo(*clone);
  return clone;
}

// Copies field by field, so a new paint field must be added here or clones lose it. The target
// must already have its final font, because the shaping test at the end compares both fonts.
void OfficeDrawingText::CopyPaintTo(OfficeDrawingText& target) const {
  target.PaintText = PaintText;
  target.FontMetricScale = FontMetricScale;
  target.ClipToFrame = ClipToFrame;
  target.ResolveTextDirection = ResolveTextDirection;
  target.PreservePaintedGlyphs = PreservePaintedGlyphs;
  target.GlyphTransform = GlyphTransform;
  target.StrokeColor = StrokeColor;
  target.StrokeWidth = StrokeWidth;
  target.StrokeDashArray = StrokeDashArray;
  target.StrokeDashOffset = StrokeDashOffset;
  target.StrokeLineCap = StrokeLineCap;
  target.StrokeLineJoin = StrokeLineJoin;
  target.StrokeMiterLimit = StrokeMiterLimit;
  target.StrokeBeforeFill = StrokeBeforeFill;
  // Glyphs shaped in one face are wrong in any other.
  target.PreparedShaping = SameFace(Font(), target.Font()) ? PreparedShaping : nullptr;
}

// With its own font the face is unchanged, so prepared shaping is carried over to the copy.
std::shared_ptr<OfficeDrawingElement> OfficeDrawingText::CloneElement() const {
  return CloneWithFont(Font());
}

}  // namespace marlune::core::drawing
