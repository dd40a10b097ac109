/*
 * Splits a double into a sign, a digit string and a point position, then rounds and prints from
 * those alone. Rounding to significant digits or to decimal places ends in one shared routine,
 * which carries and strips zeros so that the stored form stays normalized. Text is built only at
 * the end, with missing places filled by zeros.
 */
#include "charts/render/axes/DecimalDigits.h"

#include <charconv>
#include <cmath>

namespace marlune::charts::render {

DecimalDigits DecimalDigits::FromDouble(double value, int significantDigits) {
  DecimalDigits result;
  result.negative_ = std::signbit(value);
  // Zero and non-finite values both come back without digits and therefore print as zero.
  if (value == 0 || !std::isfinite(value)) return result;
  // Forty exact digits decide every rounding of up to 17 digits.
  char buffer[64];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 40);
  const std::string text(buffer, written.ptr);  // d.ddd…e±xx
  const std::size_t exponentAt = text.find('e');
  int exponent = 0;
  // std::from_chars accepts a minus but no leading plus, so the plus is skipped.
  std::from_chars(text.data() + exponentAt + (text[exponentAt + 1] == '+' ? 2 : 1), text.data() + text.size(),
                  exponent);
  result.digits_ = text.substr(0, 1) + text.substr(2, exponentAt - 2);
  // 123.4 is written as 1.234e+02, so its digits start 1234 and the point stands after the third.
  result.pointPosition_ = exponent + 1;
  result.RoundAt(significantDigits);
  return result;
}

void DecimalDigits::RoundAt(int keep) {
  // The value is below a tenth of the last kept place and cannot round up: 0.004 to one place asks
  // for -1 digits. With exactly 0 digits the first one still decides, so 0.06 becomes 0.1.
  if (keep < 0) {
    digits_.clear();
    return;
  }
  if (static_cast<std::size_t>(keep) >= digits_.size()) return;
  const bool up = digits_[static_cast<std::size_t>(keep)] >= '5';
  digits_.resize(static_cast<std::size_t>(keep));
  // A carry runs left over nines. Digits 996 with the point after the first, cut to two, turn into
  // 00, gain a leading 1 and move the point, which makes 10.
  if (up) {
    int i = keep - 1;
    while (i >= 0 && digits_[static_cast<std::size_t>(i)] == '9')
      digits_[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++digits_[static_cast<std::size_t>(i)];
    } else {
      digits_.insert(digits_.begin(), '1');
      ++pointPosition_;
    }
  }
  Normalize();
}

void DecimalDigits::RoundToPlaces(int places) {
  if (!IsZero()) RoundAt(pointPosition_ + places);
}

void DecimalDigits::Normalize() {
  while (!digits_.empty() && digits_.back() == '0') digits_.pop_back();
  if (digits_.empty()) pointPosition_ = 0;
}

std::string DecimalDigits::ToFixed(int places, bool grouping) const {
  std::string integer;
  std::string fraction;
  const int count = static_cast<int>(digits_.size());
  // Positions outside the digits read as zero on both sides: 12 with point position 4 gives 1200,
  // and 5 with position -1 gives 0.050 at three places.
  for (int i = 0; i < pointPosition_; ++i)
    integer.push_back(i < count ? digits_[static_cast<std::size_t>(i)] : '0');
  if (integer.empty()) integer = "0";
  for (int i = 0; i < places; ++i) {
    const int at = pointPosition_ + i;
    fraction.push_back(at >= 0 && at < count ? digits_[static_cast<std::size_t>(at)] : '0');
  }
  std::string text;
  if (negative_ && !IsZero()) text.push_back('-');
  for (std::size_t i = 0; i < integer.size(); ++i) {
    if (grouping && i > 0 && (integer.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(integer[i]);
  }
  if (places > 0) text += "." + fraction;
  return text;
}

std::string DecimalDigits::MantissaText() const {
  if (IsZero()) return "0";
  std::string text = negative_ ? "-" : "";
  text.push_back(digits_[0]);
  if (digits_.size() > 1) text += "." + digits_.substr(1);
  return text;
}

std::string TrimOptionalDataLabelDecimals(std::string text, int requiredDecimals) {
  const std::size_t point = text.find('.');
  // Without a point the zeros belong to the integer, so "100" stays whole. "1.500" with one
  // required decimal becomes "1.5", and "2.00" with none becomes "2".
  if (point == std::string::npos) return text;
  while (text.size() - point - 1 > static_cast<std::size_t>(requiredDecimals) && text.back() == '0')
    text.pop_back();
  if (text.size() == point + 1) text.pop_back();
  return text;
}

}  // namespace marlune::charts::render
