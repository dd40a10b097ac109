/*
 * Turns a VML path string into a drawable outline. The path is cut into command letters with their
 * argument runs, each run is resolved to numbers through the formula values, and a builder turns
 * them into scaled path commands. When that gives no shape, the same string is read again as a
 * bare list of numbers for a polygon. The builder tracks the current point in path units, so the
 * commands have to be applied in the order they are written. A separate entry point builds one
 * known shape type from its id, without a path.
 */
#include "convert/drawings/vml/NativeVmlPaths.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Errors.h"
#include "core/office/OfficePathCommand.h"
#include "core/text/AsciiCase.h"
#include "core/text/IsBlankUtf8.h"

namespace marlune::convert {
namespace {

using core::OfficePathCommand;
using core::OfficePoint;
using core::drawing::OfficeShape;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsBlankSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// Expects a letter already lowered; an upper case one is not found.
bool IsNativeVmlPathCommand(char lower) {
  return std::string_view("mltrcvqxe").find(lower) != std::string_view::npos;
}
bool IsNativeVmlPathNumberStart(char c) {
  return IsDigit(c) || c == '.' || c == '+' || c == '-';
}

// A sign, digits and points, and an exponent only when a digit follows it.
std::size_t SkipNativeVmlPathNumber(std::string_view text, std::size_t at) {
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  while (at < text.size() && (IsDigit(text[at]) || text[at] == '.')) ++at;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    std::size_t exponent = at + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) ++exponent;
    // The digit test keeps a closing "e" apart from an exponent: in "5e3" the number takes all
    // three characters, in "5e" it stops before the "e", which is then read as the end command.
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) ++exponent;
      at = exponent;
    }
  }
  return at;
}

std::size_t SkipLetters(std::string_view text, std::size_t at) {
  while (at < text.size() && IsLetter(text[at])) ++at;
  return at;
}

// The position must lie inside the text, as its character is read without a check. A sigil with no
// digit after it is no reference.
bool IsReference(std::string_view text, std::size_t at) {
  return (text[at] == '@' || text[at] == '#') && at + 1 < text.size() && IsDigit(text[at + 1]);
}

std::size_t SkipReference(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

// Where a command's arguments end: at the next letter run that starts
// with a command letter and names no formula value.
std::size_t FindNativeVmlPathSegmentEnd(std::string_view text, std::size_t at,
                                        const NativeVmlFormulaValues& values) {
  while (at < text.size()) {
    const char c = text[at];
    if (IsReference(text, at)) {
      at = SkipReference(text, at);
    } else if (IsNativeVmlPathNumberStart(c)) {
      // Moves on by at least one character, so the scan cannot stand still.
      at = std::max(SkipNativeVmlPathNumber(text, at), at + 1);
    } else if (IsLetter(c)) {
      const std::size_t end = SkipLetters(text, at);
      // The whole letter run is looked up before its first letter is taken as a command. Otherwise
      // the "l" of "left" would start a line and the "t" of "top" a relative move.
      if (values.contains(text.substr(at, end - at))) {
        at = end;
      } else if (IsNativeVmlPathCommand(Lower(c))) {
        return at;
      } else {
        // Steps over one letter, not the run, so that a command further along is still found: in
        // "nfe" the scan passes "n" and "f" and stops at "e".
        ++at;
      }
    } else {
      ++at;
    }
  }
  return at;
}

// The argument values, an empty argument counting as 0.
std::vector<double> ReadArguments(std::string_view run, const NativeVmlFormulaValues& values) {
  std::vector<std::string_view> parts;
  bool partSinceComma = false;
  bool anyComma = false;
  for (std::size_t at = 0; at < run.size();) {
    const char c = run[at];
    if (c == ',') {
      // A comma with no argument since the last one stands for a 0, so ",5,,7" reads as 0, 5, 0,
      // 7. Blanks separate arguments but never add one. The literal outlives the function, so
      // storing a view of it is fine.
      if (!partSinceComma) parts.emplace_back("0");
      partSinceComma = false;
      anyComma = true;
      ++at;
    } else if (IsBlankSpace(c)) {
      ++at;
    } else if (IsReference(run, at)) {
      const std::size_t end = SkipReference(run, at);
      // A reference is kept even when the table has no such name, so the arguments after it do not
      // shift into other coordinates.
      parts.push_back(run.substr(at, end - at));
      partSinceComma = true;
      at = end;
    } else if (IsLetter(c)) {
      const std::size_t end = SkipLetters(run, at);
      const std::string_view name = run.substr(at, end - at);
      // Unlike a reference, a word without a value is dropped and takes no argument's place.
      if (values.contains(name)) {
        parts.push_back(name);
        partSinceComma = true;
      }
      at = end;
    } else if (IsNativeVmlPathNumberStart(c)) {
      std::size_t end = at + 1;
      // A sigil ends the number as well, so "10@0" is two arguments without a separator between
      // them.
      while (end < run.size() && run[end] != ',' && !IsBlankSpace(run[end]) && run[end] != '@' &&
             run[end] != '#')
        ++end;
      parts.push_back(run.substr(at, end - at));
      partSinceComma = true;
      at = end;
    } else {
      ++at;
    }
  }
  // A trailing comma leaves one more empty argument: "10," is 10 and 0.
  if (anyComma && !partSinceComma) parts.emplace_back("0");
  std::vector<double> numbers;
  numbers.reserve(parts.size() + 1);
  for (std::string_view part : parts) {
    if (const auto found = values.find(part); found != values.end()) {
      numbers.push_back(found->second);
    } else {
      numbers.push_back(ParseNativeVmlDouble(part).value_or(0));
    }
  }
  // An odd count is filled up with a 0, as the builder reads the numbers in pairs of x and y.
  if (numbers.size() % 2 == 1) numbers.push_back(0);
  return numbers;
}

// Collects path commands. The current point stays in unscaled path units, because relative offsets
// and quadratic controls are worked out there; scaling happens only as a command is stored.
class PathBuilder {
 public:
  PathBuilder(double scaleX, double scaleY) : scaleX_(scaleX), scaleY_(scaleY) {}

  // Takes the command in lower case and ignores one it does not know. A command with more pairs
  // than it needs is repeated for the rest.
  void Apply(char command, const std::vector<double>& numbers) {
    std::vector<OfficePoint> pairs;
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) pairs.push_back({numbers[i], numbers[i + 1]});
    switch (command) {
      case 'm':
        // A move without arguments goes to the origin.
        if (pairs.empty()) pairs.push_back({0, 0});
        for (OfficePoint p : pairs) Move(p);
        return;
      case 't':
        // Each pair is relative to the point the one before it reached: from 10,10 the pairs 5,0
        // and 5,0 move to 15,10 and then 20,10.
        for (OfficePoint p : pairs) Move({current_.X + p.X, current_.Y + p.Y});
        return;
      case 'l':
        for (OfficePoint p : pairs) Line(p);
        return;
      case 'r':
        for (OfficePoint p : pairs) Line({current_.X + p.X, current_.Y + p.Y});
        return;
      case 'c':
      case 'v':
        // A curve takes three pairs; one or two left over at the end are dropped.
        for (std::size_t i = 0; i + 2 < pairs.size(); i += 3) {
          // Read afresh for each curve, as the one before has moved the current point. All three
          // points of a relative curve are offsets from the point where it starts.
          const OfficePoint base = command == 'v' ? current_ : OfficePoint{0, 0};
          const auto offset = [&](OfficePoint p) { return OfficePoint{base.X + p.X, base.Y + p.Y}; };
          Curve(offset(pairs[i]), offset(pairs[i + 1]), offset(pairs[i + 2]));
        }
        return;
      case 'q':
        for (std::size_t i = 0; i + 1 < pairs.size(); i += 2) {
          const OfficePoint control = pairs[i];
          const OfficePoint end = pairs[i + 1];
          // Raises the quadratic curve to a cubic by placing each control point two thirds of the
          // way from its end to the quadratic control. From 0,0 with control 3,3 and end 6,0 the
          // cubic controls are 2,2 and 4,2.
          Curve({current_.X + 2.0 / 3 * (control.X - current_.X),
                 current_.Y + 2.0 / 3 * (control.Y - current_.Y)},
                {end.X + 2.0 / 3 * (control.X - end.X), end.Y + 2.0 / 3 * (control.Y - end.Y)}, end);
        }
        return;
      case 'x':
        commands_.push_back(OfficePathCommand::Close());
        return;
      default:
        return;
    }
  }

  std::optional<OfficeShape> Build() const {
    // Moves are counted along with lines and curves, closes are not. A path of one move and a
    // close is thus no shape.
    const auto drawing = std::count_if(commands_.begin(), commands_.end(), [](const OfficePathCommand& c) {
      return c.Kind() != core::OfficePathCommandKind::Close;
    });
    if (drawing < 2) return std::nullopt;
    try {
      return OfficeShape::Path(commands_);
    } catch (const core::ArgumentError&) {
      return std::nullopt;
    }
  }

 private:
  OfficePoint Scaled(OfficePoint p) const { return {p.X * scaleX_, p.Y * scaleY_}; }
  // A path that draws before any move gets one to the origin, the point where the current point
  // starts out.
  void Start() {
    if (!started_) commands_.push_back(OfficePathCommand::MoveTo({0, 0}));
    started_ = true;
  }
  void Move(OfficePoint p) {
    started_ = true;
    current_ = p;
    commands_.push_back(OfficePathCommand::MoveTo(Scaled(p)));
  }
  void Line(OfficePoint p) {
    Start();
    current_ = p;
    commands_.push_back(OfficePathCommand::LineTo(Scaled(p)));
  }
  void Curve(OfficePoint c1, OfficePoint c2, OfficePoint end) {
    Start();
    current_ = end;
    const OfficePoint a = Scaled(c1), b = Scaled(c2), e = Scaled(end);
    commands_.push_back(OfficePathCommand::CubicBezierTo(a.X, a.Y, b.X, b.Y, e.X, e.Y));
  }

  double scaleX_;
  double scaleY_;
  OfficePoint current_{0, 0};
  bool started_ = false;
  std::vector<OfficePathCommand> commands_;
};

// A coordinate size of zero or less leaves the path unscaled and avoids the division. 21600 units
// across 108 points give 0.005 points a unit.
double Scale(double coord, double size) {
  return coord > 0 ? size / coord : 1;
}

// The path's numbers, references replaced by their values, as a polygon.
std::optional<OfficeShape> TryCreatePolygon(std::string_view path, const NativeVmlFormulaValues& values,
                                            double scaleX, double scaleY) {
  std::vector<double> numbers;
  for (std::size_t at = 0; at < path.size();) {
    if (IsReference(path, at)) {
      const std::size_t end = SkipReference(path, at);
      const auto found = values.find(path.substr(at, end - at));
      numbers.push_back(found != values.end() ? found->second : 0);
      at = end;
      continue;
    }
    std::size_t digits = at + ((path[at] == '+' || path[at] == '-') ? 1 : 0);
    const std::size_t first = digits;
    while (digits < path.size() && IsDigit(path[digits])) ++digits;
    // A number needs a digit before or after its point: "5." and ".5" both count, a lone sign or
    // point is stepped over like the command letters.
    bool number = digits > first;
    if (digits < path.size() && path[digits] == '.') {
      std::size_t fraction = digits + 1;
      while (fraction < path.size() && IsDigit(path[fraction])) ++fraction;
      number = number || fraction > digits + 1;
      if (number) digits = fraction;
    }
    if (!number) {
      ++at;
      continue;
    }
    numbers.push_back(ParseNativeVmlDouble(path.substr(at, digits - at)).value_or(0));
    at = digits;
  }
  // Three points are the least a polygon needs, so fewer than six numbers give none.
  if (numbers.size() <= 5) return std::nullopt;
  std::vector<OfficePoint> points;
  // An odd last number has no partner and is left out, where the command reader would add a 0.
  for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
    points.push_back({numbers[i] * scaleX, numbers[i + 1] * scaleY});
  if (points.size() <= 2) return std::nullopt;
  try {
    return OfficeShape::Polygon(points);
  } catch (const core::ArgumentError&) {
    return std::nullopt;
  }
}

std::optional<std::string_view> NonBlankAttribute(pugi::xml_node element, std::string_view name) {
  const auto value = GetNativeOpenXmlAttribute(element, name);
  if (!value || core::text::IsBlankUtf8(*value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<OfficeShape> TryCreateNativeVmlCommandPath(std::string_view path,
                                                         const NativeVmlFormulaValues& values,
                                                         double coordWidth, double coordHeight, double width,
                                                         double height) {
  PathBuilder builder(Scale(coordWidth, width), Scale(coordHeight, height));
  for (std::size_t at = 0; at < path.size();) {
    const char command = Lower(path[at]);
    // Anything that is not a command letter is skipped here; arguments do not get this far, as the
    // step below jumps over them.
    if (!IsNativeVmlPathCommand(command)) {
      ++at;
      continue;
    }
    // Stops the reading, so whatever follows the end command adds nothing.
    if (command == 'e') break;
    const std::size_t end = FindNativeVmlPathSegmentEnd(path, at + 1, values);
    builder.Apply(command, ReadArguments(path.substr(at + 1, end - at - 1), values));
    at = end;
  }
  return builder.Build();
}

std::optional<OfficeShape> TryCreateNativeVmlPathShape(pugi::xml_node shape, pugi::xml_node type,
                                                       double width, double height, double scale) {
  // A blank path on the shape counts as none and lets the type's path through.
  std::optional<std::string_view> path = NonBlankAttribute(shape, "path");
  if (!path && type) {
    const auto inherited = GetNativeOpenXmlAttribute(type, "path");
    // The type's edgepath is used only when its path attribute is absent. One that is present but
    // blank leaves the shape without a path.
    path = inherited ? inherited : GetNativeOpenXmlAttribute(type, "edgepath");
    if (path && core::text::IsBlankUtf8(*path)) path.reset();
  }
  if (!path) return std::nullopt;
  // The type's coordinate size applies only when there is a type and the shape gives no size of
  // its own.
  const pugi::xml_node sized = NonBlankAttribute(shape, "coordsize") || !type ? shape : type;
  // The scale must not be zero. For a shape drawn 50 points wide at a scale of 0.5, the size
  // passed along is 100; used as the coordinate size, it makes each path unit half a point.
  const auto [coordWidth, coordHeight] = GetNativeVmlCoordSize(sized, width / scale, height / scale);
  const NativeVmlFormulaValues values = GetNativeVmlFormulaValues(shape, type, coordWidth, coordHeight);
  if (auto commands = TryCreateNativeVmlCommandPath(*path, values, coordWidth, coordHeight, width, height))
    return commands;
  return TryCreatePolygon(*path, values, Scale(coordWidth, width), Scale(coordHeight, height));
}

std::optional<OfficeShape> TryCreateNativeVmlBuiltInShapeType(pugi::xml_node shape, double width,
                                                              double height) {
  const std::string_view type = GetNativeOpenXmlAttribute(shape, "type").value_or("");
  if (!core::text::EqualsIgnoringAsciiCase(type, "#_x0000_t15")) return std::nullopt;
  const double coordWidth = GetNativeVmlCoordSize(shape, 21600, 21600).first;
  const double adjustment = GetNativeVmlFirstAdjustment(shape, 16200);
  // The clamp keeps the shoulder within the box. At a coordinate width of 21600, an adjustment of
  // 16200 puts it at three quarters of the width, so 75 on a shape 100 wide.
  const double shoulder = std::clamp(adjustment, 0.0, coordWidth) / coordWidth * width;
  // Runs from the top shoulder round the left side to the bottom shoulder and ends at the tip,
  // halfway down the right edge.
  const OfficePoint points[] = {
      {shoulder, 0}, {0, 0}, {0, height}, {shoulder, height}, {width, height * 0.5}};
  try {
    return OfficeShape::Polygon(points);
  } catch (const core::ArgumentError&) {
    return std::nullopt;
  }
}

}  // namespace marlune::convert
