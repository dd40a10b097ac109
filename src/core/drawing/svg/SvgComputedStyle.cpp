/*
 * Holds the style cascade for one element and the small parsers that feed it. Apply takes one
 * declaration at a time and writes it into the style, so a later call overrides an earlier one and
 * the caller's order of calls is the order of precedence. A value that does not parse leaves the
 * field as it was, while a property the reader cannot honour returns false with a refusal text.
 * Inherited makes the copy a child starts from. The url and paint parsers report a reference
 * outside the document through a separate flag, so Apply can tell a refusal from a value to
 * ignore.
 */
#include "core/drawing/svg/SvgComputedStyle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace marlune::core::drawing::svg {
namespace {

// The gate for plain XML attributes: a name outside this list is not taken as a style property
// when written as an attribute, though a style sheet or style attribute can still bring it to
// Apply. Properties that Apply refuses, such as filter and mask, are listed so that their
// attribute form is refused too. The array size is written out; with fewer names than it says, the
// spare entries would be empty strings.
constexpr std::array<std::string_view, 39> kPresentationAttributes = {"fill",
                                                                      "fill-opacity",
                                                                      "fill-rule",
                                                                      "stroke",
                                                                      "stroke-width",
                                                                      "stroke-opacity",
                                                                      "stroke-linecap",
                                                                      "stroke-linejoin",
                                                                      "stroke-miterlimit",
                                                                      "stroke-dasharray",
                                                                      "stroke-dashoffset",
                                                                      "opacity",
                                                                      "display",
                                                                      "visibility",
                                                                      "clip-path",
                                                                      "clip-rule",
                                                                      "color",
                                                                      "stop-color",
                                                                      "stop-opacity",
                                                                      "filter",
                                                                      "mask",
                                                                      "marker-start",
                                                                      "marker-mid",
                                                                      "marker-end",
                                                                      "marker",
                                                                      "shape-rendering",
                                                                      "font-family",
                                                                      "font-size",
                                                                      "font-weight",
                                                                      "font-style",
                                                                      "text-anchor",
                                                                      "text-decoration",
                                                                      "writing-mode",
                                                                      "letter-spacing",
                                                                      "dominant-baseline",
                                                                      "alignment-baseline",
                                                                      "baseline-shift",
                                                                      "direction",
                                                                      "font"};

// Reads a number or percentage and clamps it to 0 to 1: "50%" gives 0.5 and "150%" gives 1. Text
// left over after the number makes it fail, and value is then untouched, which is why Apply can
// pass a style field directly and ignore the result.
bool ParseOpacity(std::string_view text, double& value) {
  text = TrimSvg(text);
  const bool percent = !text.empty() && text.back() == '%';
  if (percent) text.remove_suffix(1);
  SvgNumberReader reader(text);
  double number = 0;
  if (!reader.ReadNumber(number) || !TrimSvg(reader.Rest()).empty()) return false;
  value = std::clamp(percent ? number / 100 : number, 0.0, 1.0);
  return true;
}

// An absolute or relative font size; relative ones (em, ex, percentages,
// larger and smaller) against the inherited size.
bool ParseFontSize(std::string_view text, double inherited, const SvgViewport& viewport, double& size) {
  // Positive entries are sizes in user units. Negative ones mark factors on the inherited size,
  // with the sign dropped on use: with 20 inherited, "larger" gives 24 and "smaller" about 16.7.
  static constexpr std::array<std::pair<std::string_view, double>, 9> kKeywords = {{{"xx-small", 9},
                                                                                    {"x-small", 10},
                                                                                    {"small", 13},
                                                                                    {"medium", 16},
                                                                                    {"large", 18},
                                                                                    {"x-large", 24},
                                                                                    {"xx-large", 32},
                                                                                    {"larger", -1.2},
                                                                                    {"smaller", -1 / 1.2}}};
  for (const auto& [keyword, value] : kKeywords) {
    if (text != keyword) continue;
    size = value < 0 ? inherited * -value : value;
    return true;
  }
  // Stays 0 unless a relative unit is found, so it also serves as the flag for the branch below.
  // With 20 inherited, "1.5em" gives 30, "2ex" gives 20 and "80%" gives 16.
  double factor = 0;
  std::string_view number = text;
  if (text.ends_with("em")) {
    number.remove_suffix(2);
    factor = 1;
  } else if (text.ends_with("ex")) {
    number.remove_suffix(2);
    factor = 0.5;
  } else if (text.ends_with('%')) {
    number.remove_suffix(1);
    factor = 0.01;
  }
  if (factor > 0) {
    SvgNumberReader reader(number);
    double value = 0;
    // The number must use up the whole text before the unit. "2rem" also ends in "em" but leaves
    // "2r" here, so it is rejected and not read as 2em.
    if (!reader.ReadNumber(value) || !reader.AtEnd()) return false;
    // The result is stored before its sign is checked, so size can hold a negative number after a
    // failure. Callers pass a local and copy it only on success.
    size = value * factor * inherited;
    return size >= 0;
  }
  return ParseSvgUserLength(text, SvgAxis::Diagonal, viewport, size) && size >= 0;
}

// Reduces a weight to a yes or no: numbers from 600 up are bold, so 500 is not and 600 is. A value
// that is neither a known keyword nor a clean number keeps the inherited answer.
bool IsBoldWeight(std::string_view value, bool inherited) {
  if (value == "bold" || value == "bolder") return true;
  if (value == "normal" || value == "lighter") return false;
  SvgNumberReader reader(value);
  double weight = 0;
  if (reader.ReadNumber(weight) && reader.AtEnd()) return weight >= 600;
  return inherited;
}

}  // namespace

bool IsSvgPresentationAttribute(std::string_view name) {
  return std::find(kPresentationAttributes.begin(), kPresentationAttributes.end(), name) !=
         kPresentationAttributes.end();
}

// Three outcomes matter to callers: an id, nothing with external set for a url that points
// elsewhere, and nothing with external clear for text that is no complete url at all. Spaces and
// one matching pair of quotes are removed, so url( "#a" ) gives "a".
std::optional<std::string> ParseSvgUrlReference(std::string_view text, bool& external) {
  external = false;
  text = TrimSvg(text);
  if (text.substr(0, 4) != "url(") return std::nullopt;
  const std::size_t close = text.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view inner = TrimSvg(text.substr(4, close - 4));
  if (inner.size() >= 2 && (inner.front() == '"' || inner.front() == '\'') && inner.back() == inner.front())
    inner = inner.substr(1, inner.size() - 2);
  // An empty url() lands here as well and counts as external.
  if (inner.empty() || inner.front() != '#') {
    external = true;
    return std::nullopt;
  }
  return std::string(inner.substr(1));
}

// Writes paint only on success, so a failed call leaves the caller's value alone. On false,
// external separates a reference that must refuse the picture from a value that is merely invalid.
bool ParseSvgPaint(std::string_view text, SvgPaint& paint, std::string& refusal, bool& external) {
  text = TrimSvg(text);
  external = false;
  if (text == "none") {
    paint = {};
    return true;
  }
  if (text == "currentColor" || text == "currentcolor") {
    paint = {SvgPaint::Kind::CurrentColor, {}, {}, {}};
    return true;
  }
  if (text.substr(0, 4) == "url(") {
    std::optional<std::string> id = ParseSvgUrlReference(text, external);
    if (external) {
      refusal = "a paint reference outside the document";
      return false;
    }
    // An unclosed url( is not external, just unreadable, so the declaration is ignored.
    if (!id) return false;
    SvgPaint result{SvgPaint::Kind::Reference, {}, *id, {}};
    // What follows the closing bracket is the fallback: "url(#g) red" keeps red for the case that
    // g names no gradient. The word none, or a colour that does not parse, leaves the fallback
    // unset, and such a reference then paints nothing.
    const std::string_view rest = TrimSvg(text.substr(text.find(')') + 1));
    OfficeColor fallback;
    if (!rest.empty() && rest != "none" && ParseSvgColor(rest, fallback)) result.Fallback = fallback;
    paint = result;
    return true;
  }
  OfficeColor color;
  if (!ParseSvgColor(text, color)) return false;
  paint = {SvgPaint::Kind::Color, color, {}, {}};
  return true;
}

// Copies everything and then resets what does not inherit. Opacity must go back to 1 because the
// importer multiplies group opacities down its frames; inherited as well, a group at 0.5 would
// make its child 0.25. The clip path is likewise applied once, by the element that names it.
SvgComputedStyle SvgComputedStyle::Inherited() const {
  SvgComputedStyle child = *this;
  child.Opacity = 1;
  child.Displayed = true;
  child.ClipPathId.clear();
  child.StopColor = "black";
  child.StopOpacity = 1;
  return child;
}

// "[style] [variant] [weight] size[/line-height] family": the parts left
// out take their initial values; a value without a size is ignored.
void SvgComputedStyle::ApplyFontShorthand(std::string_view value, const SvgViewport& viewport) {
  // Flags are gathered in locals and the fields are written together once size and family are both
  // known, so an unusable shorthand changes nothing. In "italic bold 12px/1.5 Arial, serif" the
  // first two words set the flags, "12px/1.5" is cut to "12px", and the rest, commas included,
  // becomes the family.
  bool bold = false, italic = false;
  std::string_view rest = value;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find_first_of(" \t\r\n"), rest.size());
    std::string_view token = rest.substr(0, end);
    const std::string_view after = TrimSvg(rest.substr(end));
    if (token == "italic" || token.starts_with("oblique")) {
      // Exactly three digits with no unit is taken as a weight such as 700, not as a size. Sizes
      // with a unit, or with another number of digits, fall through to the size branch.
      italic = true;
    } else if (token == "bold" || token == "bolder" ||
               (!token.empty() && token.front() >= '1' && token.front() <= '9' && token.size() == 3 &&
                token.find_first_not_of("0123456789") == token.npos)) {
      bold = IsBoldWeight(token, false);
    } else if (token != "normal" && token != "small-caps" && token != "lighter") {
      // The first word that is no known style, variant or weight has to be the size. The line
      // height after the slash is dropped.
      token = token.substr(0, token.find('/'));
      double size = 0;
      // No family after the size also makes the shorthand invalid, and returning here leaves the
      // earlier font in place.
      if (!ParseFontSize(token, FontSize, viewport, size) || after.empty()) return;
      FontSize = size;
      FontFamily = std::string(after);
      Bold = bold;
      Italic = italic;
      return;
    }
    rest = after;
  }
}

// Dispatches on the property name. The return value means "the picture can still be drawn", not
// "the value was used": invalid values and unknown names return true and leave the style
// unchanged.
bool SvgComputedStyle::Apply(std::string_view name, std::string_view value, const SvgViewport& viewport,
                             std::string& refusal) {
  value = TrimSvg(value);
  if (value == "inherit" || value.empty()) return true;  // the inherited value stands
  if (name == "fill" || name == "stroke") {
    SvgPaint paint;
    bool external = false;
    // A paint that is just invalid returns true and keeps the earlier paint; an external reference
    // returns false, with refusal already filled in by ParseSvgPaint.
    if (!ParseSvgPaint(value, paint, refusal, external)) return !external;
    (name == "fill" ? Fill : Stroke) = paint;
  } else if (name == "fill-opacity") {
    ParseOpacity(value, FillOpacity);
  } else if (name == "stroke-opacity") {
    ParseOpacity(value, StrokeOpacity);
  } else if (name == "opacity") {
    ParseOpacity(value, Opacity);
  } else if (name == "stop-opacity") {
    ParseOpacity(value, StopOpacity);
  } else if (name == "stop-color") {
    StopColor = std::string(value);
  } else if (name == "fill-rule" || name == "clip-rule") {
    OfficeFillRule& rule = name == "fill-rule" ? FillRule : ClipRule;
    // Keywords are compared one by one with no final else, here and in the branches for caps,
    // joins and anchors, so an unknown keyword keeps the value that was there.
    if (value == "evenodd") rule = OfficeFillRule::EvenOdd;
    if (value == "nonzero") rule = OfficeFillRule::NonZero;
  } else if (name == "stroke-width") {
    double width = 0;
    // Percentages are taken along the viewport's diagonal axis, as the length has no direction of
    // its own. Negative widths are invalid and ignored, while 0 is kept and turns the stroke off
    // in the importer.
    if (ParseSvgUserLength(value, SvgAxis::Diagonal, viewport, width) && width >= 0) StrokeWidth = width;
  } else if (name == "stroke-linecap") {
    if (value == "butt") LineCap = OfficeStrokeLineCap::Flat;
    if (value == "round") LineCap = OfficeStrokeLineCap::Round;
    if (value == "square") LineCap = OfficeStrokeLineCap::Square;
  } else if (name == "stroke-linejoin") {
    if (value == "miter" || value == "miter-clip") LineJoin = OfficeStrokeLineJoin::Miter;
    if (value == "round") LineJoin = OfficeStrokeLineJoin::Round;
    if (value == "bevel") LineJoin = OfficeStrokeLineJoin::Bevel;
  } else if (name == "stroke-miterlimit") {
    SvgNumberReader reader(value);
    double limit = 0;
    if (reader.ReadNumber(limit) && limit >= 1) MiterLimit = limit;
  } else if (name == "stroke-dasharray") {
    if (value == "none") {
      DashArray.clear();
      return true;
    }
    std::vector<double> dashes;
    std::string_view rest = value;
    while (!rest.empty()) {
      const std::size_t split = rest.find_first_of(", \t\r\n");
      const std::string_view part = TrimSvg(rest.substr(0, split));
      rest = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
      // Two separators in a row produce an empty part. "5, 3" splits at the comma, then at the
      // space, and the empty piece between them is skipped.
      if (part.empty()) continue;
      double dash = 0;
      // One bad or negative entry drops the whole declaration, so the earlier dash pattern stands
      // instead of half of the new one.
      if (!ParseSvgUserLength(part, SvgAxis::Diagonal, viewport, dash) || dash < 0) return true;
      dashes.push_back(dash);
    }
    if (dashes.size() % 2 == 1) dashes.insert(dashes.end(), dashes.begin(), dashes.end());
    // A pattern of nothing but zeros has no length to repeat, so it becomes an empty array, which
    // means a solid line. An empty list passes the test too, with the same result.
    const bool allZero = std::all_of(dashes.begin(), dashes.end(), [](double d) { return d == 0; });
    DashArray = allZero ? std::vector<double>() : dashes;
  } else if (name == "stroke-dashoffset") {
    double offset = 0;
    if (ParseSvgUserLength(value, SvgAxis::Diagonal, viewport, offset)) DashOffset = offset;
  } else if (name == "color") {
    OfficeColor color;
    if (ParseSvgColor(value, color)) Color = color;
  } else if (name == "display") {
    Displayed = value != "none";
  } else if (name == "visibility") {
    Visible = value == "visible";
  } else if (name == "shape-rendering") {
    CrispEdges = value == "crispEdges" || value == "crispedges";
  } else if (name == "clip-path") {
    if (value == "none") {
      ClipPathId.clear();
      return true;
    }
    bool external = false;
    std::optional<std::string> id = ParseSvgUrlReference(value, external);
    if (!id) {
      // Unlike a bad fill, an unreadable clip path is refused: ignoring it would show content the
      // picture means to hide.
      refusal = external ? "a clip path outside the document"
                         : "the clip-path value \"" + std::string(value) + "\"";
      return false;
    }
    ClipPathId = *id;
  } else if (name == "font") {
    ApplyFontShorthand(value, viewport);
  } else if (name == "font-family") {
    FontFamily = std::string(value);
  } else if (name == "font-size") {
    double size = 0;
    if (ParseFontSize(value, FontSize, viewport, size)) FontSize = size;
  } else if (name == "font-weight") {
    Bold = IsBoldWeight(value, Bold);
  } else if (name == "font-style") {
    if (value == "normal") Italic = false;
    if (value == "italic" || value.starts_with("oblique")) Italic = true;
  } else if (name == "text-anchor") {
    if (value == "start") TextAnchor = SvgTextAnchor::Start;
    if (value == "middle") TextAnchor = SvgTextAnchor::Middle;
    if (value == "end") TextAnchor = SvgTextAnchor::End;
  } else if (name == "text-decoration") {
    // The decorations of an element add to those of its ancestors.
    if (value == "none") return true;
    // Both words may stand in one value, hence the search and not a comparison. The flags can only
    // be switched on here.
    Underline = Underline || value.find("underline") != std::string_view::npos;
    LineThrough = LineThrough || value.find("line-through") != std::string_view::npos;
  } else if (name == "writing-mode") {
    // This flag and those for letter spacing, baseline and direction are only recorded. The
    // importer refuses when it places text that carries one, so the same property on a group of
    // shapes does no harm.
    VerticalWritingMode = value.starts_with("tb") || value.starts_with("vertical");
  } else if (name == "letter-spacing") {
    LetterSpaced = value != "normal" && value != "0";
  } else if (name == "dominant-baseline" || name == "alignment-baseline") {
    ShiftedBaseline = value != "auto" && value != "alphabetic" && value != "baseline";
  } else if (name == "baseline-shift") {
    ShiftedBaseline = value != "baseline" && value != "0";
  } else if (name == "direction") {
    RightToLeft = value == "rtl";
  } else if (name == "filter" || name == "mask" || name == "marker-start" || name == "marker-mid" ||
             name == "marker-end" || name == "marker") {
    // The value none asks for nothing and is accepted; any other value would change the picture in
    // a way this reader cannot draw.
    if (value != "none") {
      refusal = "the " + std::string(name) + " property";
      return false;
    }
  }
  return true;
}

}  // namespace marlune::core::drawing::svg
