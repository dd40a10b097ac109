/*
 * Works out the box of a VML element inside a frame, which maps group coordinates onto the
 * parent's size. TryGetNativeVmlBox settles the size first, then the offset, then any alignment on
 * the page, and adds the parent's position last. Each step needs the one before it: centring uses
 * the final width, and alignment applies just where the style gave no explicit offset. A v:line
 * without a usable style size takes its bounds from its end points.
 */
#include "convert/drawings/vml/NativeVmlBoxes.h"

#include <algorithm>
#include <cmath>

#include "core/text/AsciiCase.h"

namespace marlune::convert {
namespace {

using core::text::EqualsIgnoringAsciiCase;

// One axis of the frame.
struct Axis {
  double Parent;
  double Coord;
  // Used for positions but not for lengths: a shifted origin moves a box without resizing it.
  double Origin;
};

std::optional<double> Length(const NativeVmlStyle& style, std::string_view name, const Axis& axis) {
  const auto value = FindNativeVmlStyleValue(style, name);
  return value ? ResolveNativeVmlLength(*value, axis.Parent, axis.Coord) : std::nullopt;
}

std::optional<double> Position(const NativeVmlStyle& style, std::string_view name, const Axis& axis) {
  const auto value = FindNativeVmlStyleValue(style, name);
  return value ? ResolveNativeVmlPosition(*value, axis.Parent, axis.Coord, axis.Origin) : std::nullopt;
}

struct Placement {
  double Offset = 0;
  // Whether the style itself fixes this axis, in which case an alignment word no longer moves the
  // box.
  bool Explicit = false;
};

// left (top) of the style: the page percentage, else the position, else
// the margin.
Placement Place(const NativeVmlStyle& style, std::string_view percent, std::string_view position,
                std::string_view margin, std::string_view alignment, const Axis& axis, double page) {
  if (const auto share = ResolveNativeVmlPercent(style, percent, page)) return {*share, true};
  const bool aligned = FindNativeVmlStyleValue(style, alignment).has_value();
  // Looks at both names, whichever one supplies the offset below. With "left:0" beside an
  // alignment word and no margin, the offset is 0 and not explicit, so the alignment applies.
  const bool explicitly = HasNativeVmlExplicitPosition(style, position, aligned) ||
                          HasNativeVmlExplicitPosition(style, margin, aligned);
  if (const auto offset = Position(style, position, axis)) return {*offset, explicitly};
  return {Position(style, margin, axis).value_or(0), explicitly};
}

// A size given as a share of the page: Word keeps only the size it last
// worked out in width and height, so on a page of another size or
// orientation the share is what holds.
std::optional<double> PageShare(const NativeVmlStyle& style, std::string_view percent,
                                std::string_view relative, double page) {
  const auto from = FindNativeVmlStyleValue(style, relative);
  if (!from || !EqualsIgnoringAsciiCase(*from, "page")) return std::nullopt;
  return ResolveNativeVmlPercent(style, percent, page);
}

// The share of the page, else the length, else a share without a base
// (taken against the page).
double Extent(const NativeVmlStyle& style, std::string_view length, std::string_view percent,
              std::string_view relative, const Axis& axis, double page) {
  // A width of 200pt beside a share that is not relative to the page gives 200pt. Without the
  // width, that share is still taken, against the page. With neither, the size is 0.
  if (const auto share = PageShare(style, percent, relative, page)) return *share;
  return Length(style, length, axis).value_or(ResolveNativeVmlPercent(style, percent, page).value_or(0));
}

}  // namespace

bool HasNativeVmlExplicitPosition(const NativeVmlStyle& style, std::string_view name, bool alignmentPresent) {
  const auto value = FindNativeVmlStyleValue(style, name);
  if (!value) return false;
  if (!alignmentPresent) return true;
  // Resolved in a unit frame just to see whether the value is zero, as a zero beside an alignment
  // word does not count as a position. A value that cannot be resolved does count.
  const auto offset = ResolveNativeVmlPosition(*value, 1, 1, 0);
  return !(offset && std::abs(*offset) < 0.001);
}

// A part that does not resolve becomes 0 on its own; a missing or second comma gives (0, 0) for
// the pair.
core::OfficePoint ParseNativeVmlFramePoint(std::string_view text, const NativeVmlFrame& frame) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos || text.find(',', comma + 1) != std::string_view::npos) return {};
  return {
      ResolveNativeVmlPosition(text.substr(0, comma), frame.ParentWidth, frame.CoordWidth, frame.OriginX)
          .value_or(0),
      ResolveNativeVmlPosition(text.substr(comma + 1), frame.ParentHeight, frame.CoordHeight, frame.OriginY)
          .value_or(0)};
}

std::optional<NativeVmlBox> TryGetNativeVmlLineBounds(pugi::xml_node line, const NativeVmlFrame& frame) {
  const core::OfficePoint from =
      ParseNativeVmlFramePoint(GetNativeOpenXmlAttribute(line, "from").value_or("0pt,0pt"), frame);
  const core::OfficePoint to =
      ParseNativeVmlFramePoint(GetNativeOpenXmlAttribute(line, "to").value_or("0pt,0pt"), frame);
  const double width = std::abs(to.X - from.X);
  const double height = std::abs(to.Y - from.Y);
  if (width == 0 && height == 0) return std::nullopt;
  // A flat side is widened to 0.01 so that the box passes the positive size test. Ends at (10, 20)
  // and (110, 20) give a box at (10, 20) of 100 by 0.01.
  return NativeVmlBox{std::min(from.X, to.X), std::min(from.Y, to.Y), std::max(width, 0.01),
                      std::max(height, 0.01)};
}

std::optional<NativeVmlBox> TryGetNativeVmlBox(pugi::xml_node element, const NativeVmlStyle& style,
                                               const NativeVmlFrame& frame, double pageWidth,
                                               double pageHeight) {
  const Axis horizontal{frame.ParentWidth, frame.CoordWidth, frame.OriginX};
  const Axis vertical{frame.ParentHeight, frame.CoordHeight, frame.OriginY};
  NativeVmlBox box;
  box.Width = Extent(style, "width", "mso-width-percent", "mso-width-relative", horizontal, pageWidth);
  box.Height = Extent(style, "height", "mso-height-percent", "mso-height-relative", vertical, pageHeight);
  const Placement left = Place(style, "mso-left-percent", "left", "margin-left", "mso-position-horizontal",
                               horizontal, pageWidth);
  const Placement top =
      Place(style, "mso-top-percent", "top", "margin-top", "mso-position-vertical", vertical, pageHeight);
  box.X = left.Offset;
  box.Y = top.Offset;
  std::string_view name = element.name();
  // Drops the namespace prefix, so that "v:line" compares as "line".
  if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
    name.remove_prefix(colon + 1);
  if (EqualsIgnoringAsciiCase(name, "line") && (!(box.Width > 0) || !(box.Height > 0))) {
    if (const auto bounds = TryGetNativeVmlLineBounds(element, frame)) {
      // The ends are added to the style's offset, and the larger size wins on each side, so a side
      // the style did give is not shrunk.
      box.X += bounds->X;
      box.Y += bounds->Y;
      box.Width = std::max(box.Width, bounds->Width);
      box.Height = std::max(box.Height, bounds->Height);
    }
  }
  // On a page 600 wide, a box of 200 centres at 200 and stands at 400 when aligned right. Other
  // words, such as "left", set the flag and keep the offset.
  if (const auto align = FindNativeVmlStyleValue(style, "mso-position-horizontal"); align && !left.Explicit) {
    box.AlignedHorizontally = !EqualsIgnoringAsciiCase(*align, "absolute");
    if (EqualsIgnoringAsciiCase(*align, "center")) box.X = (pageWidth - box.Width) * 0.5;
    if (EqualsIgnoringAsciiCase(*align, "right")) box.X = pageWidth - box.Width;
  }
  if (const auto align = FindNativeVmlStyleValue(style, "mso-position-vertical"); align && !top.Explicit) {
    box.AlignedVertically = !EqualsIgnoringAsciiCase(*align, "absolute");
    if (EqualsIgnoringAsciiCase(*align, "center")) box.Y = (pageHeight - box.Height) * 0.5;
    if (EqualsIgnoringAsciiCase(*align, "bottom")) box.Y = pageHeight - box.Height;
  }
  // Comes after the alignment, so an aligned box is shifted by the parent's position too.
  box.X += frame.ParentX;
  box.Y += frame.ParentY;
  // The negated form also refuses sizes that are not numbers.
  if (!(box.Width > 0) || !(box.Height > 0)) return std::nullopt;
  return box;
}

}  // namespace marlune::convert
