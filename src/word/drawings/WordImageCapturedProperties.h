#pragma once

#include <cstdint>
#include <optional>
#include <pugixml.hpp>
#include <string>

namespace marlune::word {

// The non-visual flags and blip effects of a DrawingML picture, taken when
// its facade is made so that a picture made from it can write them back.
// An absent attribute or element stays none.
struct WordImageCapturedProperties {
  // pic:cNvPr/@hidden and pic:cNvPicPr/@preferRelativeResize.
  std::optional<bool> Hidden;
  std::optional<bool> PreferRelativeResize;
  // The a:picLocks flags.
  std::optional<bool> NoChangeAspect;
  std::optional<bool> NoCrop;
  std::optional<bool> NoMove;
  std::optional<bool> NoResize;
  std::optional<bool> NoRotation;
  std::optional<bool> NoSelect;

  // Blip effects; percentages whole (thousandths divided by 1,000), colours
  // as the hexadecimal text of their a:srgbClr.
  std::optional<std::int32_t> AlphaReplacement;
  std::optional<std::string> AlphaInverseColor;
  std::optional<std::int32_t> BiLevelThreshold;
  std::optional<std::int64_t> BlurRadius;  // EMU
  std::optional<bool> BlurGrow;
  std::optional<std::string> ColorChangeFrom;
  std::optional<std::string> ColorChangeTo;
  std::optional<std::string> ColorReplacement;
  std::optional<std::string> DuotoneFirst;
  std::optional<std::string> DuotoneSecond;
  bool Grayscale = false;
  std::optional<std::int32_t> Brightness;
  std::optional<std::int32_t> Contrast;
  std::optional<std::int32_t> TintAmount;
  std::optional<std::int32_t> TintHue;  // degrees (60,000ths divided by 60,000)
  std::optional<bool> UseLocalDpi;

  friend bool operator==(const WordImageCapturedProperties&, const WordImageCapturedProperties&) = default;

  // From the picture's pic:nvPicPr and the blip's first child of each kind;
  // either may be null.
  static WordImageCapturedProperties Capture(pugi::xml_node picture, pugi::xml_node blip);
};

// How a new picture fills its frame: a:stretch with a:fillRect, a:tile, a
// bare a:stretch, or a:tile centred.
enum class WordImageFillMode { Stretch = 0, Tile = 1, StretchWithoutFillRectangle = 2, CenteredTile = 3 };

// The a:srcRect edges of a new picture in thousandths of a percent
// (negative values are outsets); edges left unset are not written.
struct WordImageCrop {
  std::optional<std::int32_t> Top;
  std::optional<std::int32_t> Bottom;
  std::optional<std::int32_t> Left;
  std::optional<std::int32_t> Right;
};

}  // namespace marlune::word
