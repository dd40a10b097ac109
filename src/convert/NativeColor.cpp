#include "convert/NativeColor.h"

#include "core/text/IsBlankUtf8.h"

namespace marlune::convert {

namespace {

bool EqualsAsciiIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

bool IsAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view TrimAscii(std::string_view text) {
  while (!text.empty() && IsAsciiSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsAsciiSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<core::OfficeColor> ParseNativeColor(std::optional<std::string_view> text) {
  if (!text || core::text::IsBlankUtf8(*text) || EqualsAsciiIgnoringCase(*text, "auto")) return std::nullopt;
  std::string_view value = TrimAscii(*text);
  if (const std::size_t space = value.find(' ', 1); space != std::string_view::npos) {
    value = value.substr(0, space);
  }
  if (EqualsAsciiIgnoringCase(value, "none")) return std::nullopt;
  core::OfficeColor color;
  if (!core::OfficeColor::TryParse(value, color)) return std::nullopt;
  return color;
}

std::optional<core::OfficeColor> ResolveNativeAutomaticTextColor(const core::OfficeColor& background) {
  const core::OfficeColor::NormalizedRgb rgb = background.ToNormalizedRgb();
  const double luminance = 0.299 * rgb.red + 0.587 * rgb.green + 0.114 * rgb.blue;
  if (luminance < 0.234375) return core::OfficeColor(255, 255, 255, 255);
  return std::nullopt;
}

}  // namespace marlune::convert
