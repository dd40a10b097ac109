#pragma once

#include <pugixml.hpp>

namespace marlune::word {

// How a new picture or text box stands to the text around it.
enum class WrapTextImage : int {
  InLineWithText = 0,
  Square = 1,
  Tight = 2,
  Through = 3,
  TopAndBottom = 4,
  BehindText = 5,
  InFrontOfText = 6
};

namespace WordWrapTextImage {

// Appends the wrap element of the value to a wp:anchor (behind and in
// front of the text also set its behindDoc) and returns the anchor.
// InvalidOperationError "WrapTextImage: InLineWithText not supported yet."
// for the in-line value, which no anchor has.
pugi::xml_node AppendWrapTextImage(pugi::xml_node anchor, WrapTextImage wrap);
// A wp:wrapTight (wp:wrapThrough) of both sides around the default polygon.
pugi::xml_node WrapTight(pugi::xml_node parent);
pugi::xml_node WrapThrough(pugi::xml_node parent);

}  // namespace WordWrapTextImage
}  // namespace marlune::word
