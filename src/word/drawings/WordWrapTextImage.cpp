/*
 * Adds the child of a drawing anchor that tells how text runs around a picture.
 * AppendWrapTextImage chooses the element by the enum value, and the tight and through kinds share
 * WrapAround, which also builds their polygon. No earlier wrap element is looked for or replaced,
 * so one call per anchor is expected.
 */
#include "word/drawings/WordWrapTextImage.h"

#include <string>

#include "core/Errors.h"
#include "core/ooxml/Elements.h"

namespace marlune::word::WordWrapTextImage {
namespace {

namespace ox = core::ooxml;

// Serves only the error message below.
const char* Name(WrapTextImage wrap) {
  switch (wrap) {
    case WrapTextImage::InLineWithText:
      return "InLineWithText";
    case WrapTextImage::Square:
      return "Square";
    case WrapTextImage::Tight:
      return "Tight";
    case WrapTextImage::Through:
      return "Through";
    case WrapTextImage::TopAndBottom:
      return "TopAndBottom";
    case WrapTextImage::BehindText:
      return "BehindText";
    case WrapTextImage::InFrontOfText:
      return "InFrontOfText";
  }
  // Reached by a number cast to the enum that matches none of its values.
  return "Unknown";
}

void Point(pugi::xml_node polygon, const char* name, int x, int y) {
  const pugi::xml_node point = ox::AppendElement(polygon, ox::QName{name});
  ox::SetAttribute(point, ox::QName{"x"}, std::to_string(x));
  ox::SetAttribute(point, ox::QName{"y"}, std::to_string(y));
}

pugi::xml_node WrapAround(pugi::xml_node parent, const char* name) {
  const pugi::xml_node wrap = ox::AppendElement(parent, ox::QName{name});
  ox::SetAttribute(wrap, ox::QName{"wrapText"}, "bothSides");
  const pugi::xml_node polygon = ox::AppendElement(wrap, ox::QName{"wp:wrapPolygon"});
  ox::SetAttribute(polygon, ox::QName{"edited"}, "0");
  constexpr int kFull = 21384;
  // Runs around the four corners of a square; the last point repeats the first and closes the
  // outline.
  Point(polygon, "wp:start", 0, 0);
  Point(polygon, "wp:lineTo", 0, kFull);
  Point(polygon, "wp:lineTo", kFull, kFull);
  Point(polygon, "wp:lineTo", kFull, 0);
  Point(polygon, "wp:lineTo", 0, 0);
  return wrap;
}

}  // namespace

pugi::xml_node WrapTight(pugi::xml_node parent) {
  return WrapAround(parent, "wp:wrapTight");
}

pugi::xml_node WrapThrough(pugi::xml_node parent) {
  return WrapAround(parent, "wp:wrapThrough");
}

pugi::xml_node AppendWrapTextImage(pugi::xml_node anchor, WrapTextImage wrap) {
  switch (wrap) {
    case WrapTextImage::Square:
      ox::SetAttribute(ox::AppendElement(anchor, ox::QName{"wp:wrapSquare"}), ox::QName{"wrapText"},
                       "bothSides");
      break;
    case WrapTextImage::Tight:
      WrapTight(anchor);
      break;
    case WrapTextImage::Through:
      WrapThrough(anchor);
      break;
    case WrapTextImage::TopAndBottom:
      ox::AppendElement(anchor, ox::QName{"wp:wrapTopAndBottom"});
      break;
    case WrapTextImage::BehindText:
    case WrapTextImage::InFrontOfText:
      // Both kinds let the text ignore the picture and share this element, so behindDoc alone
      // tells them apart.
      ox::AppendElement(anchor, ox::QName{"wp:wrapNone"});
      ox::SetAttribute(anchor, ox::QName{"behindDoc"}, wrap == WrapTextImage::BehindText ? "1" : "0");
      break;
    default:
      // Thrown before anything is appended, so the anchor stays as it was.
      throw core::InvalidOperationError(std::string("WrapTextImage: ") + Name(wrap) + " not supported yet.");
  }
  // The anchor comes back here, whereas WrapTight and WrapThrough return the element they made.
  return anchor;
}

}  // namespace marlune::word::WordWrapTextImage
