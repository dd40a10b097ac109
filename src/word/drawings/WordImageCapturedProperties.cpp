/*
 * Turns the XML of one picture into a plain value that owns its texts and keeps no node. Capture
 * reads the non-visual properties first, then the blip's effects, and the small readers above it
 * turn each attribute into an optional, so "absent" stays distinct from "off" or zero. Its units
 * pair with the writers behind WordImage::GetGraphic: whatever is divided by 1000 or 60000 here is
 * multiplied by the same factor there, so one side cannot change alone.
 */
#include "word/drawings/WordImageCapturedProperties.h"

#include <string_view>

#include "core/ooxml/Elements.h"
#include "core/text/ParseInteger.h"
#include "word/drawings/WordDrawingNames.h"

namespace marlune::word {
namespace {

namespace ox = core::ooxml;
namespace dn = drawing_names;

// Must equal the constant of the same name in WordImageCreation.cpp, or Capture no longer finds
// the extension GetGraphic writes.
constexpr std::string_view kLocalDpiExtension = "{28A0092B-C50C-407E-A947-70E740481C1C}";

// An XML Schema boolean: "1" or "true" is on, anything else off.
std::optional<bool> Flag(pugi::xml_node element, const char* name) {
  const std::optional<std::string_view> value = ox::Attribute(element, ox::QName{name});
  // None and false differ for the writer: none leaves the attribute out, while false is written as
  // "0".
  if (!value) return std::nullopt;
  return *value == "1" || *value == "true";
}

std::optional<std::int64_t> Number(pugi::xml_node element, const char* name) {
  const std::optional<std::string_view> value = ox::Attribute(element, ox::QName{name});
  // ParseInt64 gives an optional itself, so text it rejects ends as none, just like an absent
  // attribute.
  return value ? core::text::ParseInt64(*value) : std::nullopt;
}

std::optional<std::int32_t> Scaled(pugi::xml_node element, const char* name, std::int64_t divisor) {
  const std::optional<std::int64_t> value = Number(element, name);
  if (!value) return std::nullopt;
  // Integer division drops the remainder toward zero: a threshold of 50500 is kept as 50 and
  // written back as 50000.
  return static_cast<std::int32_t>(*value / divisor);
}

std::optional<std::string> ColorOf(pugi::xml_node element) {
  // Only a direct a:srgbClr child counts; a colour given in another form, such as a:schemeClr, is
  // read as none.
  const std::optional<std::string_view> value =
      ox::Attribute(ox::FirstChild(element, ox::QName{"a:srgbClr"}), ox::QName{"val"});
  return value ? std::optional<std::string>(*value) : std::nullopt;
}

}  // namespace

WordImageCapturedProperties WordImageCapturedProperties::Capture(pugi::xml_node picture,
                                                                 pugi::xml_node blip) {
  WordImageCapturedProperties captured;
  const pugi::xml_node nonVisual = ox::FirstChild(picture, dn::pic::nvPicPr);
  captured.Hidden = Flag(ox::FirstChild(nonVisual, dn::pic::cNvPr), "hidden");
  const pugi::xml_node pictureProperties = ox::FirstChild(nonVisual, ox::QName{"pic:cNvPicPr"});
  captured.PreferRelativeResize = Flag(pictureProperties, "preferRelativeResize");
  const pugi::xml_node locks = ox::FirstChild(pictureProperties, ox::QName{"a:picLocks"});
  captured.NoChangeAspect = Flag(locks, "noChangeAspect");
  captured.NoCrop = Flag(locks, "noCrop");
  captured.NoMove = Flag(locks, "noMove");
  captured.NoResize = Flag(locks, "noResize");
  captured.NoRotation = Flag(locks, "noRot");
  captured.NoSelect = Flag(locks, "noSelect");
  // Without a blip the flags read so far are the result; the effects stay none and Grayscale
  // false.
  if (!blip) return captured;

  const auto effect = [&](const char* name) { return ox::FirstChild(blip, ox::QName{name}); };
  captured.AlphaReplacement = Scaled(effect("a:alphaRepl"), "a", 1000);
  captured.AlphaInverseColor = ColorOf(effect("a:alphaInv"));
  captured.BiLevelThreshold = Scaled(effect("a:biLevel"), "thresh", 1000);
  const pugi::xml_node blur = effect("a:blur");
  captured.BlurRadius = Number(blur, "rad");
  captured.BlurGrow = Flag(blur, "grow");
  const pugi::xml_node change = effect("a:clrChange");
  captured.ColorChangeFrom = ColorOf(ox::FirstChild(change, ox::QName{"a:clrFrom"}));
  captured.ColorChangeTo = ColorOf(ox::FirstChild(change, ox::QName{"a:clrTo"}));
  captured.ColorReplacement = ColorOf(effect("a:clrRepl"));
  const pugi::xml_node duotone = effect("a:duotone");
  captured.DuotoneFirst = ColorOf(duotone);
  if (const pugi::xml_node first = ox::FirstChild(duotone, ox::QName{"a:srgbClr"})) {
    // ColorOf sees just the first a:srgbClr, so the second is searched among its later siblings,
    // stepping over other elements. The search ends at the next a:srgbClr even if that has no val.
    for (pugi::xml_node next = ox::NextElement(first); next; next = ox::NextElement(next)) {
      if (!ox::Is(next, ox::QName{"a:srgbClr"})) continue;
      if (const auto value = ox::Attribute(next, ox::QName{"val"}))
        captured.DuotoneSecond = std::string(*value);
      break;
    }
  }
  // The element has no value to read: its presence alone means grayscale.
  captured.Grayscale = static_cast<bool>(effect("a:grayscl"));
  const pugi::xml_node luminance = effect("a:lum");
  captured.Brightness = Scaled(luminance, "bright", 1000);
  captured.Contrast = Scaled(luminance, "contrast", 1000);
  const pugi::xml_node tint = effect("a:tint");
  captured.TintAmount = Scaled(tint, "amt", 1000);
  captured.TintHue = Scaled(tint, "hue", 60000);
  for (const pugi::xml_node extension : ox::ElementChildren(effect("a:extLst"), ox::QName{"a:ext"})) {
    // An extension without a uri compares unequal and is skipped too. Only the first one with this
    // uri is looked at.
    if (ox::Attribute(extension, ox::QName{"uri"}) != kLocalDpiExtension) continue;
    // The a14 namespace is not one the element layer knows: matched by local name.
    for (const pugi::xml_node child : ox::ElementChildren(extension)) {
      if (ox::LocalName(child) != "useLocalDpi") continue;
      captured.UseLocalDpi = Flag(child, "val");
      break;
    }
    break;
  }
  return captured;
}

}  // namespace marlune::word
