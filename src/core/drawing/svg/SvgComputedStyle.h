#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/drawing/OfficeFillRule.h"
#include "core/drawing/OfficeStrokeStyle.h"
#include "core/drawing/svg/SvgStyleSheet.h"
#include "core/drawing/svg/SvgValues.h"
#include "core/office/colors/OfficeColor.h"

namespace marlune::core::drawing::svg {

struct SvgPaint {
  enum class Kind { None, Color, CurrentColor, Reference };
  Kind Type = Kind::None;
  OfficeColor Color;
  std::string ReferenceId;  // without the "#"
  // What a reference that cannot be resolved paints instead.
  std::optional<OfficeColor> Fallback;
};

// The properties of one element after the cascade: presentation
// attributes, then the sheet's matching rules, then the style attribute.
// Inherited properties start from the parent's values; opacity, display
// and clip-path do not inherit.
enum class SvgTextAnchor { Start, Middle, End };

struct SvgComputedStyle {
  SvgPaint Fill{SvgPaint::Kind::Color, OfficeColor(0, 0, 0), {}, {}};
  SvgPaint Stroke;
  double FillOpacity = 1;
  double StrokeOpacity = 1;
  double Opacity = 1;
  OfficeFillRule FillRule = OfficeFillRule::NonZero;
  OfficeFillRule ClipRule = OfficeFillRule::NonZero;
  double StrokeWidth = 1;
  OfficeStrokeLineCap LineCap = OfficeStrokeLineCap::Flat;
  OfficeStrokeLineJoin LineJoin = OfficeStrokeLineJoin::Miter;
  double MiterLimit = 4;
  std::vector<double> DashArray;
  double DashOffset = 0;
  OfficeColor Color = OfficeColor(0, 0, 0);
  bool Displayed = true;
  bool Visible = true;
  bool CrispEdges = false;
  std::string ClipPathId;
  std::string StopColor = "black";
  double StopOpacity = 1;
  // Text: the family list as written (blank: the reader's default serif
  // face), the size in user units, and what a text element is drawn with.
  std::string FontFamily;
  double FontSize = 16;
  bool Bold = false;
  bool Italic = false;
  SvgTextAnchor TextAnchor = SvgTextAnchor::Start;
  bool Underline = false;
  bool LineThrough = false;
  bool VerticalWritingMode = false;
  bool LetterSpaced = false;
  bool ShiftedBaseline = false;  // a baseline other than the alphabetic one
  bool RightToLeft = false;

  // The style a child starts from.
  SvgComputedStyle Inherited() const;
  // Applies one declaration; false, naming it, for a property that would
  // need what this reader leaves out (filters, masks, markers, outside
  // references). Unknown properties and invalid values are ignored, as CSS
  // ignores them.
  bool Apply(std::string_view name, std::string_view value, const SvgViewport& viewport,
             std::string& refusal);

 private:
  void ApplyFontShorthand(std::string_view value, const SvgViewport& viewport);
};

// The presentation attributes an element may carry.
bool IsSvgPresentationAttribute(std::string_view name);

// A paint value: none, currentColor, a colour, or url(#id) with an optional
// fallback. False for a url outside the document (refusal set) or a value
// that is not a paint.
bool ParseSvgPaint(std::string_view text, SvgPaint& paint, std::string& refusal, bool& external);

// The id of a url(#id) reference, or nothing; `external` for any other url.
std::optional<std::string> ParseSvgUrlReference(std::string_view text, bool& external);

}  // namespace marlune::core::drawing::svg
