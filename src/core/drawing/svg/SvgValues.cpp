/*
 * Parses SVG attribute text into numbers, lengths, transforms and colours, each parser reporting
 * bad input by returning false. One number reader carries the shared grammar: lists call it until
 * the text ends, a length takes one number and reads what is left as its unit, a transform item
 * hands the text between its parentheses to the list parser, and a colour channel must be used up
 * by a single number.
 */
#include "core/drawing/svg/SvgValues.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

#include "core/office/colors/OfficeNamedColors.h"

namespace marlune::core::drawing::svg {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return Lower(a) == Lower(b);
}

}  // namespace

std::string_view TrimSvg(std::string_view text) noexcept {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

void SvgNumberReader::SkipSeparators() {
  while (!AtEnd() && (IsSpace(text_[position_]) || text_[position_] == ',')) ++position_;
}

bool SvgNumberReader::ReadNumber(double& value) {
  SkipSeparators();
  // The longest prefix of the number grammar: sign, digits, one point,
  // digits, then an exponent only when digits follow it.
  std::size_t end = position_;
  if (end < text_.size() && (text_[end] == '+' || text_[end] == '-')) ++end;
  bool digits = false;
  while (end < text_.size() && IsDigit(text_[end])) ++end, digits = true;
  if (end < text_.size() && text_[end] == '.') {
    ++end;
    while (end < text_.size() && IsDigit(text_[end])) ++end, digits = true;
  }
  if (!digits) return false;
  // An e that no digit follows belongs to the unit: "2em" ends the number at 2 and leaves "em",
  // while "1e3" reads as 1000.
  if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
    std::size_t exponent = end + 1;
    if (exponent < text_.size() && (text_[exponent] == '+' || text_[exponent] == '-')) ++exponent;
    if (exponent < text_.size() && IsDigit(text_[exponent])) {
      while (exponent < text_.size() && IsDigit(text_[exponent])) ++exponent;
      end = exponent;
    }
  }
  std::string_view number = text_.substr(position_, end - position_);
  // std::from_chars accepts a leading minus but no plus.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double parsed = 0;
  const auto [last, error] = std::from_chars(number.data(), number.data() + number.size(), parsed);
  // A number too large for a double, such as 1e999, fails here, before value or position_ changes.
  if (error != std::errc() || last != number.data() + number.size() || !std::isfinite(parsed)) return false;
  value = parsed;
  position_ = end;
  return true;
}

// After a failure numbers keeps the values read before it; an empty text returns true with an
// empty list.
bool ParseSvgNumberList(std::string_view text, std::vector<double>& numbers) {
  numbers.clear();
  SvgNumberReader reader(text);
  while (true) {
    reader.SkipSeparators();
    if (reader.AtEnd()) return true;
    double value = 0;
    if (!reader.ReadNumber(value)) return false;
    numbers.push_back(value);
  }
}

// The unit is compared without regard to case. "12pt" gives 12 * 96 / 72 = 16, and "50%" on the X
// axis of a viewport 200 wide gives 100. An unknown unit returns false with value unchanged, but a
// product that overflows is written to value before the return reports false.
bool ParseSvgUserLength(std::string_view text, SvgAxis axis, const SvgViewport& viewport, double& value) {
  SvgNumberReader reader(TrimSvg(text));
  double number = 0;
  if (!reader.ReadNumber(number)) return false;
  const std::string unit = Lower(TrimSvg(reader.Rest()));
  double factor = 0;
  if (unit.empty() || unit == "px") {
    factor = 1;
  } else if (unit == "pt") {
    factor = 96.0 / 72.0;
  } else if (unit == "pc") {
    factor = 16;
  } else if (unit == "in") {
    factor = 96;
  } else if (unit == "cm") {
    factor = 96 / 2.54;
  } else if (unit == "mm") {
    factor = 96 / 25.4;
  } else if (unit == "q") {
    factor = 96 / 101.6;
  } else if (unit == "em") {
    factor = 16;
  } else if (unit == "ex") {
    factor = 8;
  } else if (unit == "%") {
    // A diagonal percentage uses the root mean square of the sides: 300 by 400 gives 500 / 1.414,
    // about 353.6, so 10% is about 35.4, and a square viewport gives its own side.
    const double side = axis == SvgAxis::X ? viewport.Width
                        : axis == SvgAxis::Y
                            ? viewport.Height
                            : std::hypot(viewport.Width, viewport.Height) / std::numbers::sqrt2;
    factor = side / 100;
  } else {
    return false;
  }
  value = number * factor;
  return std::isfinite(value);
}

// For "translate(10) scale(2)" the point x = 1 is doubled to 2 and then moved to 12.
bool ParseSvgTransformList(std::string_view text, OfficeTransform& transform) {
  // The caller's transform is reset first and set again only at the end, so a syntax error in a
  // late item leaves no part of the list behind.
  transform = OfficeTransform::Identity();
  OfficeTransform result;
  std::string_view rest = TrimSvg(text);
  while (true) {
    while (!rest.empty() && (IsSpace(rest.front()) || rest.front() == ',')) rest.remove_prefix(1);
    if (rest.empty()) break;
    const std::size_t open = rest.find('(');
    const std::size_t close = rest.find(')');
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return false;
    const std::string name(TrimSvg(rest.substr(0, open)));
    std::vector<double> a;
    if (!ParseSvgNumberList(rest.substr(open + 1, close - open - 1), a)) return false;
    rest.remove_prefix(close + 1);
    OfficeTransform item;
    constexpr double kRadians = std::numbers::pi / 180.0;
    // Names match with exact case, and a known name with the wrong count of arguments is refused
    // like an unknown one.
    if (name == "matrix" && a.size() == 6) {
      item = OfficeTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
    } else if (name == "translate" && (a.size() == 1 || a.size() == 2)) {
      item = OfficeTransform::Translate(a[0], a.size() == 2 ? a[1] : 0);
    } else if (name == "scale" && (a.size() == 1 || a.size() == 2)) {
      item = OfficeTransform::Scale(a[0], a.size() == 2 ? a[1] : a[0]);
    } else if (name == "rotate" && (a.size() == 1 || a.size() == 3)) {
      const double c = std::cos(a[0] * kRadians), s = std::sin(a[0] * kRadians);
      item = OfficeTransform(c, s, -s, c, 0, 0);
      // With a centre given, the centre is moved to the origin, the turn applied, and the centre
      // moved back, so that point stays fixed.
      if (a.size() == 3) {
        item =
            OfficeTransform::Translate(-a[1], -a[2]).Then(item).Then(OfficeTransform::Translate(a[1], a[2]));
      }
    } else if (name == "skewX" && a.size() == 1) {
      item = OfficeTransform(1, 0, std::tan(a[0] * kRadians), 1, 0, 0);
    } else if (name == "skewY" && a.size() == 1) {
      item = OfficeTransform(1, std::tan(a[0] * kRadians), 0, 1, 0, 0);
    } else {
      return false;
    }
    // The list applies right to left: the last item acts first.
    result = item.Then(result);
  }
  transform = result;
  return true;
}

bool ParseSvgColor(std::string_view text, OfficeColor& color) {
  text = TrimSvg(text);
  if (text.empty()) return false;
  if (text.front() == '#') {
    const std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 6) return false;
    return OfficeColor::TryParseHex(hex, color);
  }
  const std::size_t open = text.find('(');
  if (open != std::string_view::npos && text.back() == ')') {
    const std::string name = Lower(TrimSvg(text.substr(0, open)));
    if (name != "rgb" && name != "rgba") return false;
    std::string_view inner = text.substr(open + 1, text.size() - open - 2);
    double channels[4] = {0, 0, 0, 1};
    int count = 0;
    while (true) {
      inner = TrimSvg(inner);
      if (inner.empty()) break;
      if (count == 4) return false;
      const std::size_t comma = inner.find_first_of(",/");
      std::string_view part = TrimSvg(inner.substr(0, comma));
      inner = comma == std::string_view::npos ? std::string_view() : inner.substr(comma + 1);
      const bool percent = !part.empty() && part.back() == '%';
      if (percent) part.remove_suffix(1);
      SvgNumberReader reader(part);
      double value = 0;
      // The number must fill its part, so "10px" and the empty part of "1,,2" are refused.
      if (!reader.ReadNumber(value) || !reader.AtEnd()) return false;
      // Colour channels end on a scale of 0 to 255, where 20% becomes 51; the fourth is kept as a
      // fraction of 1 until the final conversion.
      if (count < 3)
        value = percent ? value * 2.55 : value;
      else
        value = percent ? value / 100 : value;
      channels[count++] = value;
    }
    if (count < 3) return false;
    // Clamping comes before the cast, which would otherwise wrap: 300 becomes 255 and -5 becomes
    // 0. An alpha of 0.5 becomes 127.5 and rounds to 128.
    auto byte = [](double v) {
      return static_cast<std::uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
    };
    color = OfficeColor(byte(channels[0]), byte(channels[1]), byte(channels[2]), byte(channels[3] * 255));
    return true;
  }
  if (EqualsIgnoringCase(text, "transparent")) {
    color = OfficeColor(0, 0, 0, 0);
    return true;
  }
  if (const std::optional<OfficeColor> named = FindNamedColor(Lower(text))) {
    color = *named;
    return true;
  }
  return false;
}

}  // namespace marlune::core::drawing::svg
