/*
 * Turns the attributes of a floating table's position element into a shared, read-only PDF
 * position. Anchors come first because the vertical anchor decides whether a vertical alignment is
 * read at all, and the presence of an alignment then decides whether the offset on that axis is
 * used. Offsets keep their sign, while text distances pass through a second helper that clamps
 * them.
 */
#include "convert/tables/layout/NativeTablePosition.h"

#include <algorithm>

#include "convert/NativeUnits.h"
#include "core/ooxml/Elements.h"

namespace marlune::convert {

namespace ox = core::ooxml;

namespace {

// Twips are twentieths of a point, so 720 gives 36 points. A missing, unreadable or out-of-range
// value becomes zero, and callers cannot tell it from a declared zero.
core::OfficeLength Twips(pugi::xml_node position, const char* name) {
  const auto value = ParseNativeTwips(ox::Attribute(position, ox::QName{name}));
  if (!value || *value < INT32_MIN || *value > INT32_MAX) return core::OfficeLength(0);
  return core::OfficeLength::FromPoints(static_cast<double>(*value) / 20.0);
}

core::OfficeLength Distance(pugi::xml_node position, const char* name) {
  const core::OfficeLength length = Twips(position, name);
  return length.Emu() < 0 ? core::OfficeLength(0) : length;
}

}  // namespace

pdf::PdfTablePositionPtr CreateNativeTablePosition(pugi::xml_node position, bool allowOverlap) {
  pdf::PdfTablePositionParameters p;
  const auto horizontal = ox::Attribute(position, ox::QName{"w:horzAnchor"});
  p.HorizontalAnchor = horizontal == "page" ? pdf::PdfTableAnchor::Page : pdf::PdfTableAnchor::Margin;
  const auto vertical = ox::Attribute(position, ox::QName{"w:vertAnchor"});
  p.VerticalAnchor = vertical == "page"     ? pdf::PdfTableAnchor::Page
                     : vertical == "margin" ? pdf::PdfTableAnchor::Margin
                                            : pdf::PdfTableAnchor::Text;
  const auto xSpec = ox::Attribute(position, ox::QName{"w:tblpXSpec"});
  if (xSpec == "center") {
    p.HorizontalAlignment = pdf::PdfAlign::Center;
  } else if (xSpec == "right" || xSpec == "outside") {
    p.HorizontalAlignment = pdf::PdfAlign::Right;
  }
  // "outside" sets both right alignment and mirroring; "inside" sets mirroring alone and keeps the
  // default alignment.
  p.MirrorHorizontalAlignment = xSpec == "inside" || xSpec == "outside";
  std::optional<std::string_view> ySpec;
  // Under a text anchor ySpec stays empty even when the attribute exists, so w:tblpY still counts
  // below.
  if (p.VerticalAnchor != pdf::PdfTableAnchor::Text)
    ySpec = ox::Attribute(position, ox::QName{"w:tblpYSpec"});
  if (ySpec == "center") {
    p.VerticalAlignment = pdf::PdfTableVerticalAlignment::Center;
  } else if (ySpec == "bottom") {
    p.VerticalAlignment = pdf::PdfTableVerticalAlignment::Bottom;
  } else if (ySpec == "inside") {
    p.VerticalAlignment = pdf::PdfTableVerticalAlignment::Inside;
  } else if (ySpec == "outside") {
    p.VerticalAlignment = pdf::PdfTableVerticalAlignment::Outside;
  }
  // Presence decides here, not a recognised value: "left" matches no branch above, yet it still
  // drops w:tblpX.
  p.HorizontalOffset = xSpec ? core::OfficeLength(0) : Twips(position, "w:tblpX");
  p.VerticalOffset = ySpec ? core::OfficeLength(0) : Twips(position, "w:tblpY");
  p.DistanceLeft = Distance(position, "w:leftFromText");
  p.DistanceRight = Distance(position, "w:rightFromText");
  p.DistanceTop = Distance(position, "w:topFromText");
  p.DistanceBottom = Distance(position, "w:bottomFromText");
  p.AllowOverlap = allowOverlap;
  return std::make_shared<const pdf::PdfTablePosition>(p);
}

}  // namespace marlune::convert
