#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/office/OfficeValueHash.h"
#include "core/office/colors/OfficeColorRole.h"

namespace marlune::core {

class OfficeTheme;

// A literal RGBA colour (optionally with the exact normalised channels that
// its bytes approximate) or a theme-role placeholder that gets its value only
// when resolved against a theme. The default value has every field zero.
//
// R(), G(), B() and A() are the only reads of the bytes: on a role colour
// they, and everything built on them (hex text, normalised channels, colour
// arithmetic), raise an InvalidOperationError.
class OfficeColor {
 public:
  struct NormalizedRgb {
    double red;
    double green;
    double blue;
  };

  constexpr OfficeColor() = default;
  // A literal colour without exact channels.
  constexpr OfficeColor(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) noexcept
      : r_(r), g_(g), b_(b), a_(a) {}
  // The role colour of the role; None gives opaque black as a literal colour.
  explicit constexpr OfficeColor(OfficeColorRole role) noexcept : role_(role), a_(255) {}

  // Channels must lie in [0, 1] ("r", "g", "b"); bytes are rounded half to
  // even, and the channels are kept when the bytes do not give them back.
  static OfficeColor FromNormalizedRgb(double red, double green, double blue, std::uint8_t alpha);

  // Role names, then the CSS named colours and Transparent, then hex text;
  // case-insensitive, white space around the text ignored. Parse raises a
  // FormatError where TryParse answers false with the all-zero colour.
  static OfficeColor Parse(std::string_view text);
  static bool TryParse(std::string_view text, OfficeColor& color);
  // "#" optional; rgb, rgba, rrggbb or rrggbbaa.
  static OfficeColor ParseHex(std::string_view text);
  static bool TryParseHex(std::string_view text, OfficeColor& color);

  OfficeColorRole Role() const noexcept { return role_; }
  bool IsRoleColor() const noexcept { return role_ != OfficeColorRole::None; }
  bool HasExactChannels() const noexcept { return hasExactChannels_; }
  // The DrawingML theme slot of the role ("accent1", "dk1" ...), if it has one.
  std::optional<std::string_view> ThemeSlot() const noexcept;
  // The theme palette's literal colour for a role colour; a literal colour
  // comes back unchanged.
  OfficeColor Resolve(const OfficeTheme& theme) const;

  std::uint8_t R() const { return LiteralComponent(r_); }
  std::uint8_t G() const { return LiteralComponent(g_); }
  std::uint8_t B() const { return LiteralComponent(b_); }
  std::uint8_t A() const { return LiteralComponent(a_); }
  NormalizedRgb ToNormalizedRgb() const;

  // RRGGBBAA and RRGGBB in upper-case digits.
  std::string ToHex() const;
  std::string ToRgbHex() const;
  // "#RRGGBB" when opaque, else "#RRGGBBAA"; a role colour gives its role name.
  std::string ToString() const;

  std::int32_t GetHashCode() const noexcept;

  friend bool operator==(const OfficeColor& a, const OfficeColor& b) noexcept;

 private:
  void RequireLiteral() const;
  std::uint8_t LiteralComponent(std::uint8_t component) const {
    RequireLiteral();
    return component;
  }

  bool hasExactChannels_ = false;
  double exactRed_ = 0.0;
  double exactGreen_ = 0.0;
  double exactBlue_ = 0.0;
  OfficeColorRole role_ = OfficeColorRole::None;
  std::uint8_t r_ = 0;
  std::uint8_t g_ = 0;
  std::uint8_t b_ = 0;
  std::uint8_t a_ = 0;
};

}  // namespace marlune::core

template <>
struct std::hash<marlune::core::OfficeColor> : marlune::core::GetHashCodeHasher {};
