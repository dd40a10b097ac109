/*
 * Reads a VML element's style into the layout record used for anchored drawings. The style is
 * parsed first, and an element that is not absolute, or that yields no box, ends the read with no
 * layout. The box then supplies size, alignment flags and offsets, while the wrap child and
 * z-index supply the text flow and stacking. No state is kept between calls.
 */
#include "convert/anchors/NativeVmlAnchorLayout.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "convert/drawings/vml/NativeVmlBoxes.h"
#include "convert/drawings/vml/NativeVmlCanvas.h"
#include "convert/drawings/vml/NativeVmlValues.h"
#include "core/ooxml/Elements.h"
#include "core/text/AsciiCase.h"

namespace marlune::convert {
namespace {

using core::text::EqualsIgnoringAsciiCase;

constexpr core::ooxml::QName kWrap{"w10:wrap"};
// 914400 EMU per inch over 72 points per inch.
constexpr double kEmuPerPoint = 12700;

// The frame a relative-to value names, in the anchor's terms; "text" (and
// no value) is the column across and the paragraph down.
std::string Frame(std::optional<std::string_view> relative, const char* text) {
  if (!relative || EqualsIgnoringAsciiCase(*relative, "text")) return text;
  // Known names come out in lower case whatever their spelling, so "Page" gives "page"; any other
  // name keeps its own case.
  if (EqualsIgnoringAsciiCase(*relative, "page")) return "page";
  if (EqualsIgnoringAsciiCase(*relative, "margin")) return "margin";
  return std::string(*relative);
}

word::WordDrawingWrapKind Wrap(pugi::xml_node element) {
  using Kind = word::WordDrawingWrapKind;
  const std::optional<std::string_view> type =
      core::ooxml::Attribute(core::ooxml::FirstChild(element, kWrap), core::ooxml::QName{"type"});
  // A missing wrap element and a missing type both land here, whereas a type that is present but
  // unknown ends as Unspecified.
  if (!type || EqualsIgnoringAsciiCase(*type, "none")) return Kind::None;
  if (EqualsIgnoringAsciiCase(*type, "square")) return Kind::Square;
  if (EqualsIgnoringAsciiCase(*type, "tight")) return Kind::Tight;
  if (EqualsIgnoringAsciiCase(*type, "through")) return Kind::Through;
  if (EqualsIgnoringAsciiCase(*type, "topAndBottom")) return Kind::TopAndBottom;
  return Kind::Unspecified;
}

std::int64_t Emu(double points) {
  // Rounds to the nearest unit instead of truncating: 0.5 points give 6350.
  return std::llround(points * kEmuPerPoint);
}

bool IsAbsolute(const NativeVmlStyle& style) {
  const auto position = FindNativeVmlStyleValue(style, "position");
  return position && EqualsIgnoringAsciiCase(*position, "absolute");
}

}  // namespace

bool IsNativeVmlAbsolutelyPositioned(pugi::xml_node element) {
  return element && IsAbsolute(ParseNativeVmlStyle(GetNativeOpenXmlAttribute(element, "style")));
}

std::optional<word::WordDrawingLayoutInfo> ReadNativeVmlAnchorLayout(pugi::xml_node element, double pageWidth,
                                                                     double pageHeight) {
  const NativeVmlStyle style = ParseNativeVmlStyle(GetNativeOpenXmlAttribute(element, "style"));
  if (!IsAbsolute(style)) return std::nullopt;
  const std::optional<NativeVmlBox> box = TryGetNativeVmlBox(
      element, style, CreateNativeVmlPageFrame(pageWidth, pageHeight), pageWidth, pageHeight);
  if (!box) return std::nullopt;
  word::WordDrawingLayoutInfo layout;
  layout.PlacementKind = word::WordDrawingPlacementKind::Anchor;
  layout.WidthEmu = Emu(box->Width);
  layout.HeightEmu = Emu(box->Height);
  layout.HorizontalRelativeFrom =
      Frame(FindNativeVmlStyleValue(style, "mso-position-horizontal-relative"), "column");
  layout.VerticalRelativeFrom =
      Frame(FindNativeVmlStyleValue(style, "mso-position-vertical-relative"), "paragraph");
  // The dereference relies on the flag being set only when this same style holds the alignment
  // value. Each axis gets either an alignment or an offset, not both.
  if (box->AlignedHorizontally) {
    layout.HorizontalAlignment = std::string(*FindNativeVmlStyleValue(style, "mso-position-horizontal"));
  } else {
    layout.HorizontalOffsetEmu = Emu(box->X);
  }
  if (box->AlignedVertically) {
    layout.VerticalAlignment = std::string(*FindNativeVmlStyleValue(style, "mso-position-vertical"));
  } else {
    layout.VerticalOffsetEmu = Emu(box->Y);
  }
  layout.WrapKind = Wrap(element);
  // One number carries two facts: -5 gives behind the text with height 5, while a missing z-index
  // counts as 0, in front.
  const double zIndex = GetNativeVmlZIndex(element).value_or(0);
  layout.BehindDocument = zIndex < 0;
  // Capped before the cast, because converting a double beyond the 32-bit range is undefined.
  layout.RelativeHeight = static_cast<std::uint32_t>(
      std::min(std::abs(zIndex), static_cast<double>(std::numeric_limits<std::uint32_t>::max())));
  return layout;
}

}  // namespace marlune::convert
