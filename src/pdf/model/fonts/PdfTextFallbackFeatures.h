#pragma once

#include <cstdint>

namespace marlune::pdf {

// Which kinds of installed fonts text fallbacks may draw on; flags.
enum class PdfTextFallbackFeatures : std::uint32_t {
  None = 0,
  LatinFonts = 1,
  MonospaceFonts = 2,
  SymbolFonts = 4,
  MultilingualFonts = 8,
};

constexpr PdfTextFallbackFeatures operator|(PdfTextFallbackFeatures a, PdfTextFallbackFeatures b) noexcept {
  return static_cast<PdfTextFallbackFeatures>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFeature(PdfTextFallbackFeatures features, PdfTextFallbackFeatures feature) noexcept {
  return (static_cast<std::uint32_t>(features) & static_cast<std::uint32_t>(feature)) != 0;
}

}  // namespace marlune::pdf
